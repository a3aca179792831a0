-- Member record: edit, delete, read one, selection by name, short registration, and the
-- members' personal record (dated notes).
create generator GEN_CUSTOMER_HISTORY;

-- Notes are text blobs: 8192 characters in UTF-8 do not fit a varchar.
create table CUSTOMER_HISTORY (
  ID integer not null primary key,
  CUSTOMER_ID varchar(17) not null,
  R_DATE date,
  BIGO blob sub_type text character set UTF8
);

create index IX_CUSTOMER_HISTORY_CUST on CUSTOMER_HISTORY (CUSTOMER_ID);

set term ^ ;

create trigger CUSTOMER_HISTORY_BI for CUSTOMER_HISTORY active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_CUSTOMER_HISTORY, 1);
end^

create procedure CUSTOMER_UPD (UID varchar(40), CNAME varchar(20), SEX varchar(2), CAGE varchar(3),
    CTEL varchar(50), CEMAIL varchar(50), CBIGO varchar(255), REG_DATE date, JOBKIND varchar(30),
    HOBBY varchar(30), HOW_TO_COME varchar(30), PURPOSE varchar(30), BLOOD varchar(10),
    BLOOD_PRESSURE varchar(10), BODY_STATUS varchar(255), FOOD_KIND varchar(12),
    FOOD_HOW_MUCH varchar(10), FOOD_HOW_OFTEN varchar(10), COMPANY_ID varchar(17),
    HOW_TO_COME_ETC varchar(30), PURPOSE_ETC varchar(30), PURPOSE_DESC varchar(255), IS_ACTIVE integer)
as
begin
  update CUSTOMER set CNAME = :CNAME, SEX = :SEX, CAGE = :CAGE, CTEL = :CTEL, CEMAIL = :CEMAIL,
      CBIGO = :CBIGO, REG_DATE = :REG_DATE, JOBKIND = :JOBKIND, HOBBY = :HOBBY,
      HOW_TO_COME = :HOW_TO_COME, PURPOSE = :PURPOSE, BLOOD = :BLOOD,
      BLOOD_PRESSURE = :BLOOD_PRESSURE, BODY_STATUS = :BODY_STATUS, FOOD_KIND = :FOOD_KIND,
      FOOD_HOW_MUCH = :FOOD_HOW_MUCH, FOOD_HOW_OFTEN = :FOOD_HOW_OFTEN, COMPANY_ID = :COMPANY_ID,
      HOW_TO_COME_ETC = :HOW_TO_COME_ETC, PURPOSE_ETC = :PURPOSE_ETC,
      PURPOSE_DESC = :PURPOSE_DESC, IS_ACTIVE = :IS_ACTIVE
  where UID = :UID;
end^

-- The member's notes go with the member; shootings and pictures are kept for the posture history.
create procedure CUSTOMER_DEL (UID varchar(40))
as
begin
  delete from CUSTOMER_HISTORY where CUSTOMER_ID = :UID;
  delete from CUSTOMER where UID = :UID;
end^

create procedure CUSTOMER_SEL_BYID (CUSTOMER_ID varchar(17))
returns (UID varchar(40), CNAME varchar(20), SEX varchar(2), CAGE varchar(3), CTEL varchar(50),
    CEMAIL varchar(50), CBIGO varchar(255), REG_DATE date, JOBKIND varchar(30), HOBBY varchar(30),
    HOW_TO_COME varchar(30), HOW_TO_COME_ETC varchar(30), PURPOSE varchar(30),
    PURPOSE_DESC varchar(255), PURPOSE_ETC varchar(30), BLOOD varchar(10),
    BLOOD_PRESSURE varchar(10), BODY_STATUS varchar(255), FOOD_KIND varchar(12),
    FOOD_HOW_MUCH varchar(10), FOOD_HOW_OFTEN varchar(10), COMPANY_ID varchar(17),
    IS_ACTIVE integer, PHOTO blob sub_type 0)
as
begin
  for select UID, CNAME, SEX, CAGE, CTEL, CEMAIL, CBIGO, REG_DATE, JOBKIND, HOBBY, HOW_TO_COME,
        HOW_TO_COME_ETC, PURPOSE, PURPOSE_DESC, PURPOSE_ETC, BLOOD, BLOOD_PRESSURE, BODY_STATUS,
        FOOD_KIND, FOOD_HOW_MUCH, FOOD_HOW_OFTEN, COMPANY_ID, IS_ACTIVE, PHOTO
      from CUSTOMER where UID = :CUSTOMER_ID
      into :UID, :CNAME, :SEX, :CAGE, :CTEL, :CEMAIL, :CBIGO, :REG_DATE, :JOBKIND, :HOBBY,
        :HOW_TO_COME, :HOW_TO_COME_ETC, :PURPOSE, :PURPOSE_DESC, :PURPOSE_ETC, :BLOOD,
        :BLOOD_PRESSURE, :BODY_STATUS, :FOOD_KIND, :FOOD_HOW_MUCH, :FOOD_HOW_OFTEN, :COMPANY_ID,
        :IS_ACTIVE, :PHOTO do
    suspend;
end^

-- CUST_NAME is a LIKE pattern escaped with '\': the client escapes what the user typed, so
-- '%' and '_' in a name match literally. Wider than a name so that the wildcards around a
-- full-length, escaped name still fit.
create procedure CUSTOMER_SELECT_NAME (CUST_NAME varchar(84))
returns (UID varchar(40), CNAME varchar(20), SEX varchar(2), CTEL varchar(50), CEMAIL varchar(50),
    REG_DATE date, JOBKIND varchar(30), IS_ACTIVE integer)
as
begin
  for select UID, CNAME, SEX, CTEL, CEMAIL, REG_DATE, JOBKIND, IS_ACTIVE from CUSTOMER
      where CNAME like :CUST_NAME escape '\' order by CNAME, UID
      into :UID, :CNAME, :SEX, :CTEL, :CEMAIL, :REG_DATE, :JOBKIND, :IS_ACTIVE do
    suspend;
end^

create procedure CUSTOMER_BASIC_INS (UID varchar(40), CNAME varchar(20), SEX varchar(2),
    CTEL varchar(50), CEMAIL varchar(50), CBIGO varchar(255), REG_DATE date, JOBKIND varchar(30),
    COMPANY_ID varchar(17), IS_ACTIVE integer)
as
begin
  insert into CUSTOMER (UID, CNAME, SEX, CTEL, CEMAIL, CBIGO, REG_DATE, JOBKIND, COMPANY_ID, IS_ACTIVE)
  values (:UID, :CNAME, :SEX, :CTEL, :CEMAIL, :CBIGO, :REG_DATE, :JOBKIND, :COMPANY_ID, :IS_ACTIVE);
end^

create procedure CUSTOMER_HISTORY_SEL (CUSTOMER_ID varchar(17))
returns (ID integer, R_DATE date, BIGO blob sub_type text character set UTF8)
as
begin
  for select ID, R_DATE, BIGO from CUSTOMER_HISTORY where CUSTOMER_ID = :CUSTOMER_ID
      order by R_DATE, ID
      into :ID, :R_DATE, :BIGO do
    suspend;
end^

create procedure CUSTOMER_HISTORY_INS (CUSTOMER_ID varchar(17), R_DATE date,
    BIGO blob sub_type text character set UTF8)
as
begin
  insert into CUSTOMER_HISTORY (CUSTOMER_ID, R_DATE, BIGO) values (:CUSTOMER_ID, :R_DATE, :BIGO);
end^

create procedure CUSTOMER_HISTORY_UPD (ID integer, R_DATE date, BIGO blob sub_type text character set UTF8)
as
begin
  update CUSTOMER_HISTORY set R_DATE = :R_DATE, BIGO = :BIGO where ID = :ID;
end^

create procedure CUSTOMER_HISTORY_DEL (ID integer)
as
begin
  delete from CUSTOMER_HISTORY where ID = :ID;
end^

set term ; ^
