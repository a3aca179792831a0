-- Member list, enrolments and attendance as the member window reads them, and the call log.
create index IX_CUSTOMER_REG_DATE on CUSTOMER (REG_DATE);

create table LESSON (
  ID varchar(17) not null primary key,
  L_NAME varchar(30) not null,
  L_DESC varchar(100),
  COMPANY_ID varchar(17),
  L_PRICE double precision
);

create table LESSON_CUSTOMER (
  ID varchar(17) not null primary key,
  REG_DATE date,
  MEMBER_UID varchar(17) not null,
  START_DATE date,
  END_DATE date,
  LEC_MONTH smallint,
  LEC_CODE varchar(17),
  COMPANY_ID varchar(17),
  IS_DONE smallint default 0,
  M_KIND smallint default 0,
  LOCKER_NO varchar(10),
  NEW_OR_RENEW smallint default 0,
  LEC_DESC varchar(1024),
  LEC_PRICE double precision,
  PAY_KIND smallint default 0,
  OUT_DATE varchar(10),
  OUT_PRICE double precision,
  OUT_KIND smallint,
  OUT_REASON varchar(50),
  USED_CNT smallint,
  IS_ACTIVE integer
);
create index IX_LESSON_CUSTOMER_MEMBER on LESSON_CUSTOMER (MEMBER_UID);

create table LESSON_ATTENDANCE (
  ID varchar(17) not null primary key,
  ATT_DATE date,
  LEC_CODE varchar(17),
  MEMBER_ID varchar(17) not null,
  IN_TIME varchar(5),
  COMPANY_ID varchar(17)
);
create index IX_LESSON_ATTENDANCE_MEMBER on LESSON_ATTENDANCE (MEMBER_ID);

create generator GEN_DAY_LOG;
create table DAY_LOG (
  ID integer not null primary key,
  IN_DATE date,
  IN_TIME varchar(10),
  IN_KIND integer,
  RECEIVED varchar(50),
  DAMDANG varchar(50),
  CALLER varchar(50),
  IN_DESC varchar(255),
  IS_DONE integer,
  RETURN_DESC varchar(255),
  CENTER_ID integer default 0
);
create index IX_DAY_LOG_IN_DATE on DAY_LOG (IN_DATE);

set term ^ ;

create trigger DAY_LOG_BI for DAY_LOG active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_DAY_LOG, 1);
end^

create trigger LESSON_CUSTOMER_AIUD for LESSON_CUSTOMER active after insert or update or delete position 0 as
begin
  post_event 'LESSON_CUSTOMER_AIUD0';
end^

create trigger LESSON_ATTENDANCE_AIUD for LESSON_ATTENDANCE active after insert or update or delete position 0 as
begin
  post_event 'LESSON_ATTENDANCE_AIUD0';
end^

-- Members registered in the years START_YEAR to END_YEAR. Members without a registration
-- date (short registration) are listed in every range, so they can still be found and edited.
create procedure CUSTOMER_SEL (START_YEAR integer, END_YEAR integer)
returns (UID varchar(40), CNAME varchar(20), SEX varchar(2), CAGE varchar(3), CTEL varchar(50),
         CEMAIL varchar(50), CBIGO varchar(255), REG_DATE date, JOBKIND varchar(30), HOBBY varchar(30),
         HOW_TO_COME varchar(30), HOW_TO_COME_ETC varchar(30), PURPOSE varchar(30),
         PURPOSE_DESC varchar(255), PURPOSE_ETC varchar(30), BLOOD varchar(10),
         BLOOD_PRESSURE varchar(10), BODY_STATUS varchar(255), FOOD_KIND varchar(12),
         FOOD_HOW_MUCH varchar(10), FOOD_HOW_OFTEN varchar(10), COMPANY_ID varchar(17), IS_ACTIVE integer)
as
  declare variable FROM_DATE date;
  declare variable TO_DATE date;
begin
  FROM_DATE = cast(START_YEAR || '-01-01' as date);
  TO_DATE = cast((END_YEAR + 1) || '-01-01' as date);
  for select UID, CNAME, SEX, CAGE, CTEL, CEMAIL, CBIGO, REG_DATE, JOBKIND, HOBBY, HOW_TO_COME,
             HOW_TO_COME_ETC, PURPOSE, PURPOSE_DESC, PURPOSE_ETC, BLOOD, BLOOD_PRESSURE, BODY_STATUS,
             FOOD_KIND, FOOD_HOW_MUCH, FOOD_HOW_OFTEN, COMPANY_ID, IS_ACTIVE
      from CUSTOMER
      where (REG_DATE >= :FROM_DATE and REG_DATE < :TO_DATE) or REG_DATE is null
      order by REG_DATE, UID
      into :UID, :CNAME, :SEX, :CAGE, :CTEL, :CEMAIL, :CBIGO, :REG_DATE, :JOBKIND, :HOBBY, :HOW_TO_COME,
           :HOW_TO_COME_ETC, :PURPOSE, :PURPOSE_DESC, :PURPOSE_ETC, :BLOOD, :BLOOD_PRESSURE, :BODY_STATUS,
           :FOOD_KIND, :FOOD_HOW_MUCH, :FOOD_HOW_OFTEN, :COMPANY_ID, :IS_ACTIVE do
    suspend;
end^

create procedure LESSON_SEL_LOOK
returns (ID varchar(17), L_NAME varchar(30))
as
begin
  for select ID, L_NAME from LESSON order by L_NAME, ID into :ID, :L_NAME do
    suspend;
end^

create procedure LESSON_CUSTOMER_SEL_BYUSER (USER_UID char(17))
returns (ID varchar(17), REG_DATE date, LEC_CODE varchar(17), MEMBER_UID varchar(17), START_DATE date,
         END_DATE date, LEC_MONTH smallint, LEC_PRICE double precision, LEC_DESC varchar(1024),
         COMPANY_ID varchar(17), IS_DONE smallint, M_KIND smallint, LOCKER_NO varchar(10),
         NEW_OR_RENEW smallint, PAY_KIND smallint)
as
begin
  for select ID, REG_DATE, LEC_CODE, MEMBER_UID, START_DATE, END_DATE, LEC_MONTH, LEC_PRICE, LEC_DESC,
             COMPANY_ID, IS_DONE, M_KIND, LOCKER_NO, NEW_OR_RENEW, PAY_KIND
      from LESSON_CUSTOMER where MEMBER_UID = trim(:USER_UID) order by REG_DATE desc, ID desc
      into :ID, :REG_DATE, :LEC_CODE, :MEMBER_UID, :START_DATE, :END_DATE, :LEC_MONTH, :LEC_PRICE, :LEC_DESC,
           :COMPANY_ID, :IS_DONE, :M_KIND, :LOCKER_NO, :NEW_OR_RENEW, :PAY_KIND do
    suspend;
end^

create procedure LESSON_ATTENDANCE_SELID (M_ID varchar(17))
returns (ID varchar(17), ATT_DATE date, LEC_CODE varchar(17), IN_TIME varchar(5), L_NAME varchar(30),
         CNAME varchar(20), IS_ACTIVE integer)
as
begin
  for select a.ID, a.ATT_DATE, a.LEC_CODE, a.IN_TIME, l.L_NAME, c.CNAME, c.IS_ACTIVE
      from LESSON_ATTENDANCE a
      left join LESSON l on l.ID = a.LEC_CODE
      left join CUSTOMER c on c.UID = a.MEMBER_ID
      where a.MEMBER_ID = :M_ID order by a.ATT_DATE desc, a.IN_TIME desc, a.ID desc
      into :ID, :ATT_DATE, :LEC_CODE, :IN_TIME, :L_NAME, :CNAME, :IS_ACTIVE do
    suspend;
end^

create procedure DAY_LOG_SEL (S_DATE date, E_DATE date)
returns (ID integer, IN_DATE date, IN_TIME varchar(10), IN_KIND integer, RECEIVED varchar(50),
         DAMDANG varchar(50), CALLER varchar(50), IN_DESC varchar(255), IS_DONE integer,
         RETURN_DESC varchar(255), CENTER_ID integer)
as
begin
  for select ID, IN_DATE, IN_TIME, IN_KIND, RECEIVED, DAMDANG, CALLER, IN_DESC, IS_DONE, RETURN_DESC, CENTER_ID
      from DAY_LOG where IN_DATE between :S_DATE and :E_DATE order by IN_DATE, IN_TIME, ID
      into :ID, :IN_DATE, :IN_TIME, :IN_KIND, :RECEIVED, :DAMDANG, :CALLER, :IN_DESC, :IS_DONE, :RETURN_DESC,
           :CENTER_ID do
    suspend;
end^

create procedure DAY_LOG_INS (IN_DATE date, IN_TIME varchar(10), IN_KIND integer, RECEIVED varchar(50),
    DAMDANG varchar(50), CALLER varchar(50), IN_DESC varchar(255), IS_DONE integer, RETURN_DESC varchar(255),
    CENTER_ID integer)
as
begin
  insert into DAY_LOG (IN_DATE, IN_TIME, IN_KIND, RECEIVED, DAMDANG, CALLER, IN_DESC, IS_DONE, RETURN_DESC, CENTER_ID)
  values (:IN_DATE, :IN_TIME, :IN_KIND, :RECEIVED, :DAMDANG, :CALLER, :IN_DESC, :IS_DONE, :RETURN_DESC,
          coalesce(:CENTER_ID, 0));
end^

create procedure DAY_LOG_UPD (ID integer, IN_DATE date, IN_TIME varchar(10), IN_KIND integer,
    RECEIVED varchar(50), DAMDANG varchar(50), CALLER varchar(50), IN_DESC varchar(255), IS_DONE integer,
    RETURN_DESC varchar(255), CENTER_ID integer)
as
begin
  update DAY_LOG set IN_DATE = :IN_DATE, IN_TIME = :IN_TIME, IN_KIND = :IN_KIND, RECEIVED = :RECEIVED,
      DAMDANG = :DAMDANG, CALLER = :CALLER, IN_DESC = :IN_DESC, IS_DONE = :IS_DONE,
      RETURN_DESC = :RETURN_DESC, CENTER_ID = coalesce(:CENTER_ID, 0)
  where ID = :ID;
end^

create procedure DAY_LOG_DEL (ID integer)
as
begin
  delete from DAY_LOG where ID = :ID;
end^

create procedure DAY_LOG_UPD_DONE (ID integer, IS_DONE integer)
as
begin
  update DAY_LOG set IS_DONE = :IS_DONE where ID = :ID;
end^

set term ; ^
