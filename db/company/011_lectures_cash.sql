-- Lectures, enrolments with payment and refund, lockers and the cash book.
--
-- Rules of this server that the windows rely on:
-- * The enrolment list of a period holds the enrolments registered in it and every
--   enrolment still attending during it (started by its end, not ended before its start,
--   lifetime ones included), so the reception sees both the period's sales and who is
--   coming now.
-- * Closing run-out enrolments for a day ends the attending ones whose end date is before
--   that day and the count-based ones whose sessions are all used.
-- * An enrolment belongs to its member's centre, and so do its cash-book postings.
-- * A lesson's fee entry is its entry without a paid-out amount; entries paying out are
--   its refunds.
-- * Locker numbers are unique; the fixed cash accounts 1 to 3 cannot be renamed or deleted.

alter table LESSON_CUSTOMER add CHANGE_NO integer default 0 not null;
create index IX_LESSON_CUSTOMER_REG_DATE on LESSON_CUSTOMER (REG_DATE);
create index IX_LESSON_CUSTOMER_END_DATE on LESSON_CUSTOMER (END_DATE);

create exception E_LOCKER_EXISTS '이미 있는 락커번호입니다: @1';
create exception E_LOCKER_MISSING '없는 락커번호입니다: @1';
create exception E_CASH_KIND_FIXED '@1 항목은 고정항목으로 수정하거나 삭제할 수 없습니다.';

create generator GEN_LOCKER_DATA;
create table LOCKER_DATA (
  ID integer not null primary key,
  LOCKER_NO varchar(10) not null,
  LOCKER_STATUS smallint default 0 not null,
  LOCKER_USER varchar(17),
  BIGO varchar(20),
  constraint UQ_LOCKER_DATA_NO unique (LOCKER_NO)
);

create generator GEN_CASH_INOUT_KIND;
create table CASH_INOUT_KIND (
  ID integer not null primary key,
  K_NAME varchar(20) not null,
  COMPANY_ID varchar(17)
);
insert into CASH_INOUT_KIND (ID, K_NAME) values (1, '전기이월');
insert into CASH_INOUT_KIND (ID, K_NAME) values (2, '수강료');
insert into CASH_INOUT_KIND (ID, K_NAME) values (3, '상품판매');
set generator GEN_CASH_INOUT_KIND to 3;

create table CASH_INOUT (
  ID varchar(17) not null primary key,
  C_DATE date not null,
  K_CODE integer not null references CASH_INOUT_KIND (ID),
  C_DESC varchar(50),
  CASH_IN double precision default 0 not null,
  CASH_OUT double precision default 0 not null,
  LESSON_ID varchar(17),
  PRODUCT_SALE_ID varchar(17),
  CENTER_ID integer,
  CHANGE_NO integer default 0 not null
);
create index IX_CASH_INOUT_C_DATE on CASH_INOUT (C_DATE);
create index IX_CASH_INOUT_LESSON on CASH_INOUT (LESSON_ID);
create index IX_CASH_INOUT_SALE on CASH_INOUT (PRODUCT_SALE_ID);

-- The balance listing of the period last prepared on this connection.
create global temporary table CASH_INOUT_REST (
  ID integer,
  C_DATE varchar(10),
  K_CODE integer,
  C_DESC varchar(50),
  CASH_IN double precision,
  CASH_OUT double precision,
  CASH_REST double precision,
  LESSON_ID varchar(17),
  CASH_ID varchar(17),
  CENTER_ID integer
) on commit preserve rows;

set term ^ ;

create trigger LOCKER_DATA_BI for LOCKER_DATA active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_LOCKER_DATA, 1);
end^

create trigger CASH_INOUT_KIND_BI for CASH_INOUT_KIND active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_CASH_INOUT_KIND, 1);
end^

-- Guards the fixed accounts whichever statement touches them.
create trigger CASH_INOUT_KIND_BUD for CASH_INOUT_KIND active before update or delete position 0 as
begin
  if (old.ID between 1 and 3) then
    exception E_CASH_KIND_FIXED using (old.K_NAME);
end^

create trigger CASH_INOUT_AIUD for CASH_INOUT active after insert or update or delete position 0 as
begin
  post_event 'CASH_INOUT_AIUD0';
end^

create procedure CUSTOMER_SEL_LOOK
returns (UID varchar(40), CNAME varchar(20))
as
begin
  for select UID, CNAME from CUSTOMER order by CNAME, UID into :UID, :CNAME do
    suspend;
end^

-- Lectures ----------------------------------------------------------------------------

create procedure LESSON_SEL
returns (ID varchar(17), L_NAME varchar(30), L_DESC varchar(100))
as
begin
  for select ID, L_NAME, L_DESC from LESSON order by L_NAME, ID into :ID, :L_NAME, :L_DESC do
    suspend;
end^

create procedure LESSON_INS (ID varchar(17), L_NAME varchar(30), L_DESC varchar(100), COMPANY_ID varchar(17))
as
begin
  insert into LESSON (ID, L_NAME, L_DESC, COMPANY_ID) values (:ID, :L_NAME, :L_DESC, :COMPANY_ID);
end^

create procedure LESSON_UPD (ID varchar(17), L_NAME varchar(30), L_PRICE double precision, L_DESC varchar(100))
as
begin
  update LESSON set L_NAME = :L_NAME, L_PRICE = :L_PRICE, L_DESC = :L_DESC where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create procedure LESSON_DEL (ID varchar(17))
as
begin
  delete from LESSON where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- Enrolments ----------------------------------------------------------------------------

create procedure LESSON_CUSTOMER_END_UPD (E_DATE date)
as
begin
  update LESSON_CUSTOMER set IS_DONE = 1, CHANGE_NO = CHANGE_NO + 1
  where IS_DONE = 0
    and ((M_KIND <> 2 and END_DATE < :E_DATE)
         or (M_KIND = 3 and LEC_MONTH > 0 and coalesce(USED_CNT, 0) >= LEC_MONTH));
end^

create procedure LESSON_CUSTOMER_MIXSEL (S_DATE date, E_DATE date)
returns (ID varchar(17), REG_DATE date, MEMBER_UID varchar(17), START_DATE date, END_DATE date,
         LEC_MONTH smallint, LEC_CODE varchar(17), COMPANY_ID varchar(17), IS_DONE smallint,
         M_KIND smallint, LOCKER_NO varchar(10), NEW_OR_RENEW smallint, LEC_DESC varchar(1024),
         LEC_PRICE double precision, PAY_KIND smallint, CNAME varchar(20), SEX varchar(2),
         CTEL varchar(50), OUT_DATE varchar(10), OUT_PRICE double precision, OUT_KIND smallint,
         OUT_REASON varchar(50), USED_CNT smallint, IS_ACTIVE integer, CHANGE_NO integer)
as
begin
  for select l.ID, l.REG_DATE, l.MEMBER_UID, l.START_DATE, l.END_DATE, l.LEC_MONTH, l.LEC_CODE,
             l.COMPANY_ID, l.IS_DONE, l.M_KIND, l.LOCKER_NO, l.NEW_OR_RENEW, l.LEC_DESC, l.LEC_PRICE,
             l.PAY_KIND, c.CNAME, c.SEX, c.CTEL, l.OUT_DATE, l.OUT_PRICE, l.OUT_KIND, l.OUT_REASON,
             l.USED_CNT, l.IS_ACTIVE, l.CHANGE_NO
      from LESSON_CUSTOMER l
      left join CUSTOMER c on c.UID = l.MEMBER_UID
      where l.REG_DATE between :S_DATE and :E_DATE
         or (l.IS_DONE = 0 and l.START_DATE <= :E_DATE and (l.END_DATE >= :S_DATE or l.END_DATE is null))
      order by l.REG_DATE, l.ID
      into :ID, :REG_DATE, :MEMBER_UID, :START_DATE, :END_DATE, :LEC_MONTH, :LEC_CODE, :COMPANY_ID,
           :IS_DONE, :M_KIND, :LOCKER_NO, :NEW_OR_RENEW, :LEC_DESC, :LEC_PRICE, :PAY_KIND, :CNAME, :SEX,
           :CTEL, :OUT_DATE, :OUT_PRICE, :OUT_KIND, :OUT_REASON, :USED_CNT, :IS_ACTIVE, :CHANGE_NO do
    suspend;
end^

-- One enrolment as stored, with its member's name and telephone: what a change starts from.
create procedure LESSON_CUSTOMER_SEL_ONE (ID varchar(17))
returns (ID_OUT varchar(17), REG_DATE date, MEMBER_UID varchar(17), START_DATE date, END_DATE date,
         LEC_MONTH smallint, LEC_CODE varchar(17), IS_DONE smallint, M_KIND smallint,
         LOCKER_NO varchar(10), NEW_OR_RENEW smallint, LEC_DESC varchar(1024),
         LEC_PRICE double precision, PAY_KIND smallint, CNAME varchar(20), CTEL varchar(50),
         OUT_DATE varchar(10), OUT_PRICE double precision, OUT_KIND smallint, OUT_REASON varchar(50),
         USED_CNT smallint, IS_ACTIVE integer, CHANGE_NO integer)
as
begin
  for select l.ID, l.REG_DATE, l.MEMBER_UID, l.START_DATE, l.END_DATE, l.LEC_MONTH, l.LEC_CODE,
             l.IS_DONE, l.M_KIND, l.LOCKER_NO, l.NEW_OR_RENEW, l.LEC_DESC, l.LEC_PRICE, l.PAY_KIND,
             c.CNAME, c.CTEL, l.OUT_DATE, l.OUT_PRICE, l.OUT_KIND, l.OUT_REASON, l.USED_CNT,
             l.IS_ACTIVE, l.CHANGE_NO
      from LESSON_CUSTOMER l
      left join CUSTOMER c on c.UID = l.MEMBER_UID
      where l.ID = :ID
      into :ID_OUT, :REG_DATE, :MEMBER_UID, :START_DATE, :END_DATE, :LEC_MONTH, :LEC_CODE, :IS_DONE,
           :M_KIND, :LOCKER_NO, :NEW_OR_RENEW, :LEC_DESC, :LEC_PRICE, :PAY_KIND, :CNAME, :CTEL,
           :OUT_DATE, :OUT_PRICE, :OUT_KIND, :OUT_REASON, :USED_CNT, :IS_ACTIVE, :CHANGE_NO do
    suspend;
end^

create procedure LESSON_CUSTOMER_INS (ID varchar(17), REG_DATE date, MEMBER_UID varchar(17),
    START_DATE date, END_DATE date, LEC_MONTH smallint, LEC_CODE varchar(17), COMPANY_ID varchar(17),
    IS_DONE smallint, M_KIND smallint, LOCKER_NO varchar(10), NEW_OR_RENEW smallint,
    LEC_DESC varchar(200), LEC_PRICE double precision, PAY_KIND smallint)
as
  declare variable CENTER_ID integer;
begin
  select IS_ACTIVE from CUSTOMER where UID = :MEMBER_UID into :CENTER_ID;
  if (row_count = 0) then exception E_ROW_MISSING;
  insert into LESSON_CUSTOMER (ID, REG_DATE, MEMBER_UID, START_DATE, END_DATE, LEC_MONTH, LEC_CODE,
      COMPANY_ID, IS_DONE, M_KIND, LOCKER_NO, NEW_OR_RENEW, LEC_DESC, LEC_PRICE, PAY_KIND, USED_CNT,
      IS_ACTIVE)
  values (:ID, :REG_DATE, :MEMBER_UID, :START_DATE, :END_DATE, :LEC_MONTH, :LEC_CODE, :COMPANY_ID,
      :IS_DONE, :M_KIND, nullif(trim(:LOCKER_NO), ''), :NEW_OR_RENEW, :LEC_DESC, :LEC_PRICE, :PAY_KIND, 0,
      :CENTER_ID);
end^

create procedure LESSON_CUSTOMER_UPD (ID varchar(17), REG_DATE date, START_DATE date, END_DATE date,
    LEC_MONTH smallint, LEC_CODE varchar(17), M_KIND smallint, LOCKER_NO varchar(10),
    NEW_OR_RENEW smallint, LEC_DESC varchar(1024), LEC_PRICE double precision, PAY_KIND smallint,
    IS_DONE smallint, CHANGE_NO integer)
as
begin
  update LESSON_CUSTOMER set REG_DATE = :REG_DATE, START_DATE = :START_DATE, END_DATE = :END_DATE,
      LEC_MONTH = :LEC_MONTH, LEC_CODE = :LEC_CODE, M_KIND = :M_KIND,
      LOCKER_NO = nullif(trim(:LOCKER_NO), ''), NEW_OR_RENEW = :NEW_OR_RENEW, LEC_DESC = :LEC_DESC,
      LEC_PRICE = :LEC_PRICE, PAY_KIND = :PAY_KIND, IS_DONE = :IS_DONE, CHANGE_NO = CHANGE_NO + 1
  where ID = :ID and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from LESSON_CUSTOMER where ID = :ID)) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

create procedure LESSON_CUSTOMER_DEL (ID varchar(17))
as
begin
  delete from LESSON_CUSTOMER where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create procedure LESSON_CUSTOMER_UPD_CANCEL (ID varchar(17), IS_DONE smallint, OUT_DATE varchar(10),
    OUT_PRICE double precision, OUT_KIND smallint, OUT_REASON varchar(50))
as
begin
  update LESSON_CUSTOMER set IS_DONE = :IS_DONE, OUT_DATE = nullif(trim(:OUT_DATE), ''),
      OUT_PRICE = :OUT_PRICE, OUT_KIND = :OUT_KIND, OUT_REASON = :OUT_REASON, CHANGE_NO = CHANGE_NO + 1
  where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create procedure LESSON_CUSTOMER_UPD_BYID (ID varchar(17), CURRENT_COUNT integer, UPDOWN_KIND smallint)
as
begin
  update LESSON_CUSTOMER
  set USED_CNT = :CURRENT_COUNT + case when :UPDOWN_KIND = 1 then 1 else -1 end, CHANGE_NO = CHANGE_NO + 1
  where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- Lockers -------------------------------------------------------------------------------

create procedure LOCKER_DATA_SEL
returns (ID integer, LOCKER_NO varchar(10), LOCKER_STATUS smallint, LOCKER_USER varchar(17), BIGO varchar(20))
as
begin
  for select ID, LOCKER_NO, LOCKER_STATUS, LOCKER_USER, BIGO from LOCKER_DATA order by LOCKER_NO
      into :ID, :LOCKER_NO, :LOCKER_STATUS, :LOCKER_USER, :BIGO do
    suspend;
end^

create procedure LOCKER_DATA_INS (ID integer, LOCKER_NO varchar(10), LOCKER_STATUS smallint,
    LOCKER_USER char(17), BIGO varchar(20))
as
begin
  if (exists(select 1 from LOCKER_DATA where LOCKER_NO = :LOCKER_NO)) then
    exception E_LOCKER_EXISTS using (LOCKER_NO);
  insert into LOCKER_DATA (ID, LOCKER_NO, LOCKER_STATUS, LOCKER_USER, BIGO)
  values (:ID, :LOCKER_NO, coalesce(:LOCKER_STATUS, 0), nullif(trim(:LOCKER_USER), ''), :BIGO);
end^

-- The user stays as it was: a status change is no hand-over.
create procedure LOCKER_DATA_STATUS_UPD (ID integer, LOCKER_STATUS smallint, BIGO varchar(20))
as
begin
  update LOCKER_DATA set LOCKER_STATUS = :LOCKER_STATUS, BIGO = :BIGO where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create procedure LOCKER_DATA_UPD_BYUSER (LOCKER_NO varchar(10), LOCKER_STATUS smallint, LOCKER_USER char(17))
as
begin
  update LOCKER_DATA set LOCKER_STATUS = :LOCKER_STATUS, LOCKER_USER = nullif(trim(:LOCKER_USER), '')
  where LOCKER_NO = :LOCKER_NO;
  if (row_count = 0) then exception E_LOCKER_MISSING using (LOCKER_NO);
end^

-- Cash book -----------------------------------------------------------------------------

create procedure CASH_INOUT_INS (ID char(17), C_DATE date, K_CODE integer, C_DESC varchar(200),
    CASH_IN double precision, CASH_OUT double precision, LESSON_ID char(17), PRODUCT_SALE_ID char(17),
    CENTER_ID integer)
as
  declare variable LESSON varchar(17);
begin
  LESSON = nullif(trim(:LESSON_ID), '');
  if (CENTER_ID is null and LESSON is not null) then
    select IS_ACTIVE from LESSON_CUSTOMER where ID = :LESSON into :CENTER_ID;
  insert into CASH_INOUT (ID, C_DATE, K_CODE, C_DESC, CASH_IN, CASH_OUT, LESSON_ID, PRODUCT_SALE_ID, CENTER_ID)
  values (trim(:ID), :C_DATE, :K_CODE, substring(:C_DESC from 1 for 50), coalesce(:CASH_IN, 0),
      coalesce(:CASH_OUT, 0), :LESSON, nullif(trim(:PRODUCT_SALE_ID), ''), :CENTER_ID);
end^

create procedure CASH_INOUT_UPD (ID char(17), C_DATE date, K_CODE integer, C_DESC varchar(200),
    CASH_IN double precision, CASH_OUT double precision, CENTER_ID integer, CHANGE_NO integer)
as
begin
  update CASH_INOUT set C_DATE = :C_DATE, K_CODE = :K_CODE, C_DESC = substring(:C_DESC from 1 for 50),
      CASH_IN = coalesce(:CASH_IN, 0), CASH_OUT = coalesce(:CASH_OUT, 0), CENTER_ID = :CENTER_ID,
      CHANGE_NO = CHANGE_NO + 1
  where ID = trim(:ID) and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from CASH_INOUT where ID = trim(:ID))) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

create procedure CASH_INOUT_DEL (ID char(17))
as
begin
  delete from CASH_INOUT where ID = trim(:ID);
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- One entry as stored: what an edit starts from.
create procedure CASH_INOUT_SEL_ONE (ID char(17))
returns (C_DATE date, K_CODE integer, C_DESC varchar(50), CASH_IN double precision,
         CASH_OUT double precision, CENTER_ID integer, CHANGE_NO integer)
as
begin
  for select C_DATE, K_CODE, C_DESC, CASH_IN, CASH_OUT, CENTER_ID, CHANGE_NO from CASH_INOUT
      where ID = trim(:ID)
      into :C_DATE, :K_CODE, :C_DESC, :CASH_IN, :CASH_OUT, :CENTER_ID, :CHANGE_NO do
    suspend;
end^

create procedure GET_CASH_INOUT_LESSONID (LESSON_ID char(17))
returns (CASH_INOUT_ID char(17))
as
begin
  CASH_INOUT_ID = '';
  select first 1 ID from CASH_INOUT where LESSON_ID = trim(:LESSON_ID) and CASH_OUT = 0 order by ID
    into :CASH_INOUT_ID;
  suspend;
end^

create procedure CASH_INOUT_UPD_BY_LESSON (LESSON_ID char(17), C_DATE date, CASH_IN double precision,
    CASH_OUT double precision)
as
begin
  update CASH_INOUT set C_DATE = :C_DATE, CASH_IN = coalesce(:CASH_IN, 0), CASH_OUT = coalesce(:CASH_OUT, 0),
      CHANGE_NO = CHANGE_NO + 1
  where ID = (select first 1 ID from CASH_INOUT where LESSON_ID = trim(:LESSON_ID) and CASH_OUT = 0 order by ID);
end^

create procedure CASH_INOUT_DEL_BY_LESSON (LESSON_ID char(17))
as
begin
  delete from CASH_INOUT where LESSON_ID = trim(:LESSON_ID);
end^

create procedure CASH_INOUT_DEL_BY_LESSON_DATE (LESSON_ID char(17), C_DATE date)
as
begin
  delete from CASH_INOUT where LESSON_ID = trim(:LESSON_ID) and C_DATE = :C_DATE and CASH_OUT <> 0;
end^

-- Prepares the balance listing of a period on this connection: per centre a carried-forward
-- row of account 1 with its balance before the period (one row of 0 when nothing came
-- before), then the period's entries by date and ID, each with the running balance.
create procedure CASH_INOUT_SEL (S_DATE date, E_DATE date)
as
  declare variable N integer = 0;
  declare variable REST double precision = 0;
  declare variable C_DATE date;
  declare variable K_CODE integer;
  declare variable C_DESC varchar(50);
  declare variable CASH_IN double precision;
  declare variable CASH_OUT double precision;
  declare variable LESSON_ID varchar(17);
  declare variable CASH_ID varchar(17);
  declare variable CENTER_ID integer;
begin
  delete from CASH_INOUT_REST;
  for select CENTER_ID, sum(CASH_IN) - sum(CASH_OUT) from CASH_INOUT where C_DATE < :S_DATE
      group by CENTER_ID order by CENTER_ID
      into :CENTER_ID, :CASH_IN do
  begin
    N = N + 1;
    REST = REST + CASH_IN;
    insert into CASH_INOUT_REST (ID, C_DATE, K_CODE, C_DESC, CASH_IN, CASH_OUT, CASH_REST, CENTER_ID)
    values (:N, cast(:S_DATE as varchar(10)), 1, '전기이월', :CASH_IN, 0, :REST, :CENTER_ID);
  end
  if (N = 0) then
  begin
    N = 1;
    insert into CASH_INOUT_REST (ID, C_DATE, K_CODE, C_DESC, CASH_IN, CASH_OUT, CASH_REST)
    values (1, cast(:S_DATE as varchar(10)), 1, '전기이월', 0, 0, 0);
  end
  for select C_DATE, K_CODE, C_DESC, CASH_IN, CASH_OUT, LESSON_ID, ID, CENTER_ID from CASH_INOUT
      where C_DATE between :S_DATE and :E_DATE order by C_DATE, ID
      into :C_DATE, :K_CODE, :C_DESC, :CASH_IN, :CASH_OUT, :LESSON_ID, :CASH_ID, :CENTER_ID do
  begin
    N = N + 1;
    REST = REST + CASH_IN - CASH_OUT;
    insert into CASH_INOUT_REST (ID, C_DATE, K_CODE, C_DESC, CASH_IN, CASH_OUT, CASH_REST, LESSON_ID, CASH_ID,
        CENTER_ID)
    values (:N, cast(:C_DATE as varchar(10)), :K_CODE, :C_DESC, :CASH_IN, :CASH_OUT, :REST, :LESSON_ID,
        :CASH_ID, :CENTER_ID);
  end
end^

create procedure CASH_INOUT_REST_SEL
returns (ID integer, C_DATE varchar(10), K_CODE integer, C_DESC varchar(50), CASH_IN double precision,
         CASH_OUT double precision, CASH_REST double precision, LESSON_ID char(17), CASH_ID varchar(17),
         CENTER_ID integer)
as
begin
  for select ID, C_DATE, K_CODE, C_DESC, CASH_IN, CASH_OUT, CASH_REST, LESSON_ID, CASH_ID, CENTER_ID
      from CASH_INOUT_REST order by ID
      into :ID, :C_DATE, :K_CODE, :C_DESC, :CASH_IN, :CASH_OUT, :CASH_REST, :LESSON_ID, :CASH_ID, :CENTER_ID do
    suspend;
end^

create procedure CASH_INOUT_KIND_SEL
returns (ID integer, K_NAME varchar(20), COMPANY_ID varchar(17))
as
begin
  for select ID, K_NAME, COMPANY_ID from CASH_INOUT_KIND order by ID into :ID, :K_NAME, :COMPANY_ID do
    suspend;
end^

create procedure CASH_INOUT_KIND_SEL_LOOK
returns (ID integer, K_NAME varchar(20))
as
begin
  for select ID, K_NAME from CASH_INOUT_KIND order by ID into :ID, :K_NAME do
    suspend;
end^

create procedure CASH_INOUT_KIND_INS (K_NAME varchar(20), COMPANY_ID char(17))
as
begin
  insert into CASH_INOUT_KIND (K_NAME, COMPANY_ID) values (:K_NAME, nullif(trim(:COMPANY_ID), ''));
end^

create procedure CASH_INOUT_KIND_UPD (ID integer, K_NAME varchar(20))
as
begin
  update CASH_INOUT_KIND set K_NAME = :K_NAME where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create procedure CASH_INOUT_KIND_DEL (ID integer)
as
begin
  delete from CASH_INOUT_KIND where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

set term ; ^

-- Lectures, enrolments and the cash book are the administrators' (the menu keeps them from
-- ordinary users); lockers and the lookups serve every account.
grant execute on procedure CUSTOMER_SEL_LOOK to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LOCKER_DATA_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LOCKER_DATA_INS to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LOCKER_DATA_STATUS_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LOCKER_DATA_UPD_BYUSER to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_SEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_INS to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_UPD to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_DEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_CUSTOMER_END_UPD to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_CUSTOMER_MIXSEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_CUSTOMER_SEL_ONE to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_CUSTOMER_INS to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_CUSTOMER_UPD to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_CUSTOMER_DEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_CUSTOMER_UPD_CANCEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_CUSTOMER_UPD_BYID to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_INS to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_UPD to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_DEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_SEL_ONE to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure GET_CASH_INOUT_LESSONID to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_UPD_BY_LESSON to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_DEL_BY_LESSON to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_DEL_BY_LESSON_DATE to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_SEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_REST_SEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_KIND_SEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_KIND_SEL_LOOK to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_KIND_INS to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_KIND_UPD to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_KIND_DEL to KX_ADMIN, KX_ITEM_ADMIN;
