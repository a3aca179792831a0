-- Rows that two workstations may edit carry a change counter. A save names the counter it
-- read: a stale one is refused instead of overwriting the other workstation's change, and
-- changing or deleting a row that is gone is an error, not a silent success.
alter table CUSTOMER add CHANGE_NO integer default 0 not null;
alter table CUSTOMER_HISTORY add CHANGE_NO integer default 0 not null;
alter table DAY_LOG add CHANGE_NO integer default 0 not null;

create exception E_ROW_CHANGED '다른 자리에서 먼저 수정한 자료입니다.';
create exception E_ROW_MISSING '자료가 없습니다.';
-- Raising them reveals nothing: any account's procedures may.
grant usage on exception E_ROW_CHANGED to public;
grant usage on exception E_ROW_MISSING to public;

set term ^ ;

alter procedure CUSTOMER_UPD (UID varchar(40), CNAME varchar(20), SEX varchar(2), CAGE varchar(3),
    CTEL varchar(50), CEMAIL varchar(50), CBIGO varchar(255), REG_DATE date, JOBKIND varchar(30),
    HOBBY varchar(30), HOW_TO_COME varchar(30), PURPOSE varchar(30), BLOOD varchar(10),
    BLOOD_PRESSURE varchar(10), BODY_STATUS varchar(255), FOOD_KIND varchar(12),
    FOOD_HOW_MUCH varchar(10), FOOD_HOW_OFTEN varchar(10), COMPANY_ID varchar(17),
    HOW_TO_COME_ETC varchar(30), PURPOSE_ETC varchar(30), PURPOSE_DESC varchar(255), IS_ACTIVE integer,
    CHANGE_NO integer)
as
begin
  update CUSTOMER set CNAME = :CNAME, SEX = :SEX, CAGE = :CAGE, CTEL = :CTEL, CEMAIL = :CEMAIL,
      CBIGO = :CBIGO, REG_DATE = :REG_DATE, JOBKIND = :JOBKIND, HOBBY = :HOBBY,
      HOW_TO_COME = :HOW_TO_COME, PURPOSE = :PURPOSE, BLOOD = :BLOOD,
      BLOOD_PRESSURE = :BLOOD_PRESSURE, BODY_STATUS = :BODY_STATUS, FOOD_KIND = :FOOD_KIND,
      FOOD_HOW_MUCH = :FOOD_HOW_MUCH, FOOD_HOW_OFTEN = :FOOD_HOW_OFTEN, COMPANY_ID = :COMPANY_ID,
      HOW_TO_COME_ETC = :HOW_TO_COME_ETC, PURPOSE_ETC = :PURPOSE_ETC,
      PURPOSE_DESC = :PURPOSE_DESC, IS_ACTIVE = :IS_ACTIVE, CHANGE_NO = CHANGE_NO + 1
  where UID = :UID and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from CUSTOMER where UID = :UID)) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

alter procedure CUSTOMER_DEL (UID varchar(40))
as
begin
  delete from CUSTOMER_HISTORY where CUSTOMER_ID = :UID;
  delete from CUSTOMER where UID = :UID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

alter procedure CUSTOMER_SEL_BYID (CUSTOMER_ID varchar(17))
returns (UID varchar(40), CNAME varchar(20), SEX varchar(2), CAGE varchar(3), CTEL varchar(50),
    CEMAIL varchar(50), CBIGO varchar(255), REG_DATE date, JOBKIND varchar(30), HOBBY varchar(30),
    HOW_TO_COME varchar(30), HOW_TO_COME_ETC varchar(30), PURPOSE varchar(30),
    PURPOSE_DESC varchar(255), PURPOSE_ETC varchar(30), BLOOD varchar(10),
    BLOOD_PRESSURE varchar(10), BODY_STATUS varchar(255), FOOD_KIND varchar(12),
    FOOD_HOW_MUCH varchar(10), FOOD_HOW_OFTEN varchar(10), COMPANY_ID varchar(17),
    IS_ACTIVE integer, PHOTO blob sub_type 0, CHANGE_NO integer)
as
begin
  for select UID, CNAME, SEX, CAGE, CTEL, CEMAIL, CBIGO, REG_DATE, JOBKIND, HOBBY, HOW_TO_COME,
        HOW_TO_COME_ETC, PURPOSE, PURPOSE_DESC, PURPOSE_ETC, BLOOD, BLOOD_PRESSURE, BODY_STATUS,
        FOOD_KIND, FOOD_HOW_MUCH, FOOD_HOW_OFTEN, COMPANY_ID, IS_ACTIVE, PHOTO, CHANGE_NO
      from CUSTOMER where UID = :CUSTOMER_ID
      into :UID, :CNAME, :SEX, :CAGE, :CTEL, :CEMAIL, :CBIGO, :REG_DATE, :JOBKIND, :HOBBY,
        :HOW_TO_COME, :HOW_TO_COME_ETC, :PURPOSE, :PURPOSE_DESC, :PURPOSE_ETC, :BLOOD,
        :BLOOD_PRESSURE, :BODY_STATUS, :FOOD_KIND, :FOOD_HOW_MUCH, :FOOD_HOW_OFTEN, :COMPANY_ID,
        :IS_ACTIVE, :PHOTO, :CHANGE_NO do
    suspend;
end^

alter procedure CUSTOMER_HISTORY_SEL (CUSTOMER_ID varchar(17))
returns (ID integer, R_DATE date, BIGO blob sub_type text character set UTF8, CHANGE_NO integer)
as
begin
  for select ID, R_DATE, BIGO, CHANGE_NO from CUSTOMER_HISTORY where CUSTOMER_ID = :CUSTOMER_ID
      order by R_DATE, ID
      into :ID, :R_DATE, :BIGO, :CHANGE_NO do
    suspend;
end^

alter procedure CUSTOMER_HISTORY_UPD (ID integer, R_DATE date, BIGO blob sub_type text character set UTF8,
    CHANGE_NO integer)
as
begin
  update CUSTOMER_HISTORY set R_DATE = :R_DATE, BIGO = :BIGO, CHANGE_NO = CHANGE_NO + 1
  where ID = :ID and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from CUSTOMER_HISTORY where ID = :ID)) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

alter procedure CUSTOMER_HISTORY_DEL (ID integer)
as
begin
  delete from CUSTOMER_HISTORY where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

alter procedure DAY_LOG_SEL (S_DATE date, E_DATE date)
returns (ID integer, IN_DATE date, IN_TIME varchar(10), IN_KIND integer, RECEIVED varchar(50),
         DAMDANG varchar(50), CALLER varchar(50), IN_DESC varchar(255), IS_DONE integer,
         RETURN_DESC varchar(255), CENTER_ID integer, CHANGE_NO integer)
as
begin
  for select ID, IN_DATE, IN_TIME, IN_KIND, RECEIVED, DAMDANG, CALLER, IN_DESC, IS_DONE, RETURN_DESC, CENTER_ID,
        CHANGE_NO
      from DAY_LOG where IN_DATE between :S_DATE and :E_DATE order by IN_DATE, IN_TIME, ID
      into :ID, :IN_DATE, :IN_TIME, :IN_KIND, :RECEIVED, :DAMDANG, :CALLER, :IN_DESC, :IS_DONE, :RETURN_DESC,
           :CENTER_ID, :CHANGE_NO do
    suspend;
end^

alter procedure DAY_LOG_UPD (ID integer, IN_DATE date, IN_TIME varchar(10), IN_KIND integer,
    RECEIVED varchar(50), DAMDANG varchar(50), CALLER varchar(50), IN_DESC varchar(255), IS_DONE integer,
    RETURN_DESC varchar(255), CENTER_ID integer, CHANGE_NO integer)
as
begin
  update DAY_LOG set IN_DATE = :IN_DATE, IN_TIME = :IN_TIME, IN_KIND = :IN_KIND, RECEIVED = :RECEIVED,
      DAMDANG = :DAMDANG, CALLER = :CALLER, IN_DESC = :IN_DESC, IS_DONE = :IS_DONE,
      RETURN_DESC = :RETURN_DESC, CENTER_ID = coalesce(:CENTER_ID, 0), CHANGE_NO = CHANGE_NO + 1
  where ID = :ID and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from DAY_LOG where ID = :ID)) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

alter procedure DAY_LOG_DEL (ID integer)
as
begin
  delete from DAY_LOG where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- Marking an entry done changes one column only; it never undoes another workstation's edit.
alter procedure DAY_LOG_UPD_DONE (ID integer, IS_DONE integer)
as
begin
  update DAY_LOG set IS_DONE = :IS_DONE, CHANGE_NO = CHANGE_NO + 1 where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

set term ; ^
