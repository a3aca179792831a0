-- Money, lockers and session counts that stay right from any number of workstations.
--
-- Rules of this server that the windows rely on:
-- * An enrolment has at most one fee entry (nothing paid out) and one refund entry (paying
--   out) in the cash book; each is replaced or removed with its own action only.
-- * A refund and its cancel name the change counter they started from, like every save.
-- * Members and lectures that enrolments (or lockers) still use cannot be deleted; the
--   refusal names what uses them.
-- * A locker is held by one enrolment (LOCKER_DATA.LESSON_ID). It is taken only when it is
--   free or already that enrolment's, in the statement that takes it; it goes back when its
--   enrolment lets it go or is deleted. An enrolment keeps a number only while it holds it.
-- * Session counts are stepped by the server. Check-ins and steps leave the change counter
--   alone: it guards what the enrolment dialog writes, and the dialog never writes the count.
-- * The cash-book listing carries each centre's own running balance beside the overall one.
-- * The daily summary's enrolments are those registered or refunded on the day, each with the
--   fee of its registration day and the refund of its refund day.

create exception E_MEMBER_IN_USE '이 회원을 사용하는 자료가 있어 삭제할 수 없습니다: @1';
create exception E_LECTURE_IN_USE '이 강좌를 사용하는 자료가 있어 삭제할 수 없습니다: 수강 @1건';
create exception E_LOCKER_TAKEN '현재 선택한 락커번호(@1)는 사용할 수 없습니다. 다른 락커번호를 선택하세요.';

alter table LOCKER_DATA add LESSON_ID varchar(17);
create index IX_LOCKER_DATA_LESSON on LOCKER_DATA (LESSON_ID);
create index IX_LESSON_CUSTOMER_LEC_CODE on LESSON_CUSTOMER (LEC_CODE);
create index IX_LOCKER_DATA_USER on LOCKER_DATA (LOCKER_USER);

-- Lockers in use belong to the newest enrolment of their member that names them.
update LOCKER_DATA d set LESSON_ID = (select first 1 e.ID from LESSON_CUSTOMER e
                                      where e.LOCKER_NO = d.LOCKER_NO and e.MEMBER_UID = d.LOCKER_USER
                                      order by e.ID desc)
where LOCKER_STATUS = 1;

alter table CASH_INOUT_REST add CENTER_REST double precision;

set term ^ ;

-- Deletes that would orphan money --------------------------------------------------------

-- What still refers to a member: one row per kind of record that has any.
create procedure CUSTOMER_USAGE (UID varchar(40))
returns (WHAT varchar(20), CNT integer, UNIT varchar(4))
as
begin
  for select '수강', count(*), '건' from LESSON_CUSTOMER where MEMBER_UID = :UID
      union all
      select '락커', count(*), '개' from LOCKER_DATA where LOCKER_USER = :UID and LOCKER_STATUS = 1
      into :WHAT, :CNT, :UNIT do
  begin
    WHAT = trim(WHAT);
    UNIT = trim(UNIT);
    if (CNT > 0) then
      suspend;
  end
end^

create trigger CUSTOMER_BD for CUSTOMER active before delete position 0 as
  declare variable WHAT varchar(20);
  declare variable CNT integer;
  declare variable UNIT varchar(4);
  declare variable USES varchar(200) = '';
begin
  for select WHAT, CNT, UNIT from CUSTOMER_USAGE(old.UID) into :WHAT, :CNT, :UNIT do
  begin
    if (USES <> '') then
      USES = USES || ', ';
    USES = USES || WHAT || ' ' || CNT || UNIT;
  end
  if (USES <> '') then
    exception E_MEMBER_IN_USE using (USES);
end^

create trigger LESSON_BD for LESSON active before delete position 0 as
  declare variable CNT integer;
begin
  select count(*) from LESSON_CUSTOMER where LEC_CODE = old.ID into :CNT;
  if (CNT > 0) then
    exception E_LECTURE_IN_USE using (CNT);
end^

-- Cash-book postings of enrolments --------------------------------------------------------

-- Removes the enrolment's fee entry (REFUND 0) or its refund entry (REFUND 1) only.
create procedure CASH_INOUT_DEL_LESSON_PART (LESSON_ID char(17), REFUND smallint)
as
begin
  delete from CASH_INOUT
  where LESSON_ID = trim(:LESSON_ID)
    and ((:REFUND = 1 and CASH_OUT <> 0) or (:REFUND = 0 and CASH_OUT = 0));
end^

-- The refund columns, refused when the enrolment changed since CHANGE_NO was read.
create or alter procedure LESSON_CUSTOMER_UPD_CANCEL (ID varchar(17), IS_DONE smallint, OUT_DATE varchar(10),
    OUT_PRICE double precision, OUT_KIND smallint, OUT_REASON varchar(50), CHANGE_NO integer)
as
begin
  update LESSON_CUSTOMER set IS_DONE = :IS_DONE, OUT_DATE = nullif(trim(:OUT_DATE), ''),
      OUT_PRICE = :OUT_PRICE, OUT_KIND = :OUT_KIND, OUT_REASON = :OUT_REASON, CHANGE_NO = CHANGE_NO + 1
  where ID = :ID and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from LESSON_CUSTOMER where ID = :ID)) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

-- Lockers -------------------------------------------------------------------------------

-- Makes the enrolment hold the locker LOCKER_NO, or none when it is empty. A locker it holds
-- and no longer names goes back. CHOSEN 1: the number was just chosen, so a locker that is
-- not free (nor already this enrolment's) is refused. CHOSEN 0: the number is the one the
-- enrolment had; if the locker is no longer its own, the enrolment lets the number go and
-- whoever holds the locker now keeps it.
create procedure LESSON_CUSTOMER_LOCKER_SET (ID varchar(17), LOCKER_NO varchar(10), CHOSEN smallint)
as
  declare variable MEMBER_UID varchar(17);
  declare variable WANTED varchar(10);
begin
  select MEMBER_UID from LESSON_CUSTOMER where ID = :ID into :MEMBER_UID;
  if (row_count = 0) then exception E_ROW_MISSING;
  WANTED = nullif(trim(:LOCKER_NO), '');
  update LOCKER_DATA set LOCKER_STATUS = 0, LOCKER_USER = null, LESSON_ID = null
  where LESSON_ID = :ID and LOCKER_STATUS = 1 and LOCKER_NO is distinct from :WANTED;
  if (WANTED is null) then
    exit;
  -- A locker its member took by number (no enrolment recorded) counts as this enrolment's.
  update LOCKER_DATA set LOCKER_STATUS = 1, LOCKER_USER = :MEMBER_UID, LESSON_ID = :ID
  where LOCKER_NO = :WANTED
    and ((LOCKER_STATUS = 0 and :CHOSEN = 1)
         or (LOCKER_STATUS = 1 and (LESSON_ID = :ID or (LESSON_ID is null and LOCKER_USER = :MEMBER_UID))));
  if (row_count = 0) then
  begin
    if (CHOSEN = 1) then exception E_LOCKER_TAKEN using (WANTED);
    update LESSON_CUSTOMER set LOCKER_NO = null where ID = :ID;
  end
end^

-- Takes a locker only when it is free or already this member's; freeing is always allowed.
-- A locker taken is held by the member's newest enrolment that names it.
create or alter procedure LOCKER_DATA_UPD_BYUSER (LOCKER_NO varchar(10), LOCKER_STATUS smallint, LOCKER_USER char(17))
as
  declare variable USER_ID varchar(17);
begin
  USER_ID = nullif(trim(:LOCKER_USER), '');
  update LOCKER_DATA set LOCKER_STATUS = :LOCKER_STATUS, LOCKER_USER = :USER_ID,
      LESSON_ID = iif(:LOCKER_STATUS = 1, (select first 1 e.ID from LESSON_CUSTOMER e
                                           where e.LOCKER_NO = :LOCKER_NO and e.MEMBER_UID = :USER_ID
                                           order by e.ID desc), null)
  where LOCKER_NO = :LOCKER_NO
    and (:LOCKER_STATUS <> 1 or LOCKER_STATUS = 0 or (LOCKER_STATUS = 1 and LOCKER_USER = :USER_ID));
  if (row_count = 0) then
  begin
    if (exists(select 1 from LOCKER_DATA where LOCKER_NO = :LOCKER_NO)) then
      exception E_LOCKER_TAKEN using (LOCKER_NO);
    exception E_LOCKER_MISSING using (LOCKER_NO);
  end
end^

-- Session counts ------------------------------------------------------------------------

-- "1회추가" (UP 1) or "1회차감" (UP 0) in one statement. RESULT: 0 stepped, 1 not a
-- count-based enrolment, 2 all sessions used, 3 none used.
create procedure LESSON_CUSTOMER_STEP (ID varchar(17), UP smallint)
returns (RESULT smallint)
as
  declare variable M_KIND smallint;
begin
  update LESSON_CUSTOMER set USED_CNT = coalesce(USED_CNT, 0) + iif(:UP = 1, 1, -1)
  where ID = :ID and M_KIND = 3
    and ((:UP = 1 and coalesce(USED_CNT, 0) < LEC_MONTH) or (:UP <> 1 and coalesce(USED_CNT, 0) > 0));
  RESULT = 0;
  if (row_count = 0) then
  begin
    select M_KIND from LESSON_CUSTOMER where ID = :ID into :M_KIND;
    if (row_count = 0) then exception E_ROW_MISSING;
    RESULT = iif(M_KIND <> 3, 1, iif(UP = 1, 2, 3));
  end
  suspend;
end^

-- The check-in of one enrolment's member: RESULT 1 with the new row, or 0 when the member
-- has an attendance on that day already (ATTENDANCE_ID is then the one seen, if any).
-- Member and lecture come from the enrolment as stored; a count-based enrolment's session
-- is stepped without touching its change counter.
create or alter procedure LESSON_ATTENDANCE_CHECKIN (ID varchar(17), ATT_DATE date, IN_TIME varchar(5),
    LESSON_ID varchar(17), COMPANY_ID varchar(17))
returns (RESULT smallint, ATTENDANCE_ID varchar(17))
as
declare variable MEMBER_ID varchar(17);
declare variable LEC_CODE varchar(17);
declare variable M_KIND smallint;
begin
  select MEMBER_UID, LEC_CODE, M_KIND from LESSON_CUSTOMER where ID = :LESSON_ID
    into :MEMBER_ID, :LEC_CODE, :M_KIND;
  if (row_count = 0) then exception E_ROW_MISSING;
  RESULT = 0;
  ATTENDANCE_ID = (select first 1 ID from LESSON_ATTENDANCE
                   where MEMBER_ID = :MEMBER_ID and ATT_DATE = :ATT_DATE order by ID);
  if (ATTENDANCE_ID is not null) then
  begin
    suspend;
    exit;
  end
  begin
    insert into LESSON_ATTENDANCE (ID, ATT_DATE, LEC_CODE, MEMBER_ID, IN_TIME, COMPANY_ID, CHECKED_IN)
    values (:ID, :ATT_DATE, :LEC_CODE, :MEMBER_ID, :IN_TIME, :COMPANY_ID, 1);
    -- Another workstation checked the member in at the same moment.
    when gdscode no_dup do
    begin
      ATTENDANCE_ID = '';
      suspend;
      exit;
    end
  end
  if (M_KIND = 3) then
    update LESSON_CUSTOMER set USED_CNT = coalesce(USED_CNT, 0) + 1 where ID = :LESSON_ID;
  RESULT = 1;
  ATTENDANCE_ID = ID;
  suspend;
end^

-- Cash book -----------------------------------------------------------------------------

-- Prepares the balance listing of a period on this connection: per centre a carried-forward
-- row of account 1 with its balance before the period (one row of 0 when nothing came
-- before), then the period's entries by date and ID, each with the running balance of all
-- centres (CASH_REST) and of its own centre (CENTER_REST).
create or alter procedure CASH_INOUT_SEL (S_DATE date, E_DATE date)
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
  declare variable PREVIOUS integer;
  declare variable FIRST_ROW boolean = true;
  declare variable ROW_KEY char(8) character set octets;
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
  -- Each centre's running balance, from its own carried-forward row on.
  for select RDB$DB_KEY, CENTER_ID, CASH_IN - CASH_OUT from CASH_INOUT_REST order by CENTER_ID, ID
      into :ROW_KEY, :CENTER_ID, :CASH_IN do
  begin
    if (FIRST_ROW or CENTER_ID is distinct from PREVIOUS) then
      REST = 0;
    FIRST_ROW = false;
    PREVIOUS = CENTER_ID;
    REST = REST + CASH_IN;
    update CASH_INOUT_REST set CENTER_REST = :REST where RDB$DB_KEY = :ROW_KEY;
  end
end^

create or alter procedure CASH_INOUT_REST_SEL
returns (ID integer, C_DATE varchar(10), K_CODE integer, C_DESC varchar(50), CASH_IN double precision,
         CASH_OUT double precision, CASH_REST double precision, LESSON_ID char(17), CASH_ID varchar(17),
         CENTER_ID integer, CENTER_REST double precision)
as
begin
  for select ID, C_DATE, K_CODE, C_DESC, CASH_IN, CASH_OUT, CASH_REST, LESSON_ID, CASH_ID, CENTER_ID, CENTER_REST
      from CASH_INOUT_REST order by ID
      into :ID, :C_DATE, :K_CODE, :C_DESC, :CASH_IN, :CASH_OUT, :CASH_REST, :LESSON_ID, :CASH_ID, :CENTER_ID,
           :CENTER_REST do
    suspend;
end^

-- Daily summary -------------------------------------------------------------------------

-- The enrolments registered or refunded on a day: LEC_PRICE only when registered on it,
-- OUT_PRICE and OUT_KIND only when refunded on it, so the day's sums are the day's money.
create procedure LESSON_CUSTOMER_DAYSEL (A_DATE date)
returns (ID varchar(17), REG_DATE date, MEMBER_UID varchar(17), LEC_CODE varchar(17), NEW_OR_RENEW smallint,
         LEC_PRICE double precision, PAY_KIND smallint, CNAME varchar(20), SEX varchar(2), CTEL varchar(50),
         OUT_DATE varchar(10), OUT_PRICE double precision, OUT_KIND smallint, IS_ACTIVE integer)
as
  declare variable DAY_TEXT varchar(10);
begin
  DAY_TEXT = cast(:A_DATE as varchar(10));
  for select l.ID, l.REG_DATE, l.MEMBER_UID, l.LEC_CODE, l.NEW_OR_RENEW,
             iif(l.REG_DATE = :A_DATE, l.LEC_PRICE, null), l.PAY_KIND, c.CNAME, c.SEX, c.CTEL, l.OUT_DATE,
             iif(l.OUT_DATE = :DAY_TEXT, l.OUT_PRICE, null), iif(l.OUT_DATE = :DAY_TEXT, l.OUT_KIND, null),
             l.IS_ACTIVE
      from LESSON_CUSTOMER l
      left join CUSTOMER c on c.UID = l.MEMBER_UID
      where l.REG_DATE = :A_DATE or l.OUT_DATE = :DAY_TEXT
      order by l.REG_DATE, l.ID
      into :ID, :REG_DATE, :MEMBER_UID, :LEC_CODE, :NEW_OR_RENEW, :LEC_PRICE, :PAY_KIND, :CNAME, :SEX, :CTEL,
           :OUT_DATE, :OUT_PRICE, :OUT_KIND, :IS_ACTIVE do
    suspend;
end^

set term ; ^

-- The guards must count for every account that may delete, also those without rights on
-- the counted tables (the routines' own table rights are granted by the schema manager).
grant execute on procedure CUSTOMER_USAGE to trigger CUSTOMER_BD;
grant usage on exception E_MEMBER_IN_USE to trigger CUSTOMER_BD;
grant usage on exception E_LECTURE_IN_USE to trigger LESSON_BD;
grant execute on procedure CUSTOMER_USAGE to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_DEL_LESSON_PART to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_CUSTOMER_UPD_CANCEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_CUSTOMER_LOCKER_SET to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LOCKER_DATA_UPD_BYUSER to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_CUSTOMER_STEP to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_ATTENDANCE_CHECKIN to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_SEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_REST_SEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_CUSTOMER_DAYSEL to KX_ADMIN, KX_ITEM_ADMIN;
