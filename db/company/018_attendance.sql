-- Check-in at the reception and the attendance views.
--
-- Rules of this server that the windows rely on:
-- * Four digits find the attending enrolments (not ended, not refunded, not past their end
--   date) of the members whose telephone number ends in them.
-- * A check-in is recorded at most once per member and day: the test and the insert are
--   one statement on the server, and a unique key on checked-in rows stops a second
--   workstation that checks the same member in at the same moment. A count-based
--   enrolment's session is stepped in the same transaction.
-- * Manual registrations are not limited; they count as the day's attendance for a
--   later check-in.
-- * The monthly sheet lists the members with at least one attendance in the month.

alter table LESSON_ATTENDANCE add CHECKED_IN smallint default 0 not null;
create index IX_LESSON_ATTENDANCE_DATE on LESSON_ATTENDANCE (ATT_DATE);
-- Check-ins are keyed by member and day; manual registrations by their own ID.
create unique index UX_LESSON_ATTENDANCE_CHECKIN on LESSON_ATTENDANCE computed by
  (iif(CHECKED_IN = 1, MEMBER_ID || '/' || cast(ATT_DATE as varchar(10)), ID));
create index IX_CUSTOMER_TEL_LAST4 on CUSTOMER computed by (right(trim(CTEL), 4));

set term ^ ;

-- The members come first, through the index on their last four digits; then each one's
-- enrolments by member.
create procedure CUSTOMER_TEL_SEL (TEL_NO varchar(4))
returns (CNAME varchar(20), CTEL varchar(50), SEX varchar(2), ID varchar(17), REG_DATE date, LEC_CODE varchar(17),
         MEMBER_UID varchar(17), START_DATE date, END_DATE date, IS_DONE smallint, LOCKER_NO varchar(10),
         COMPANY_ID varchar(17), L_NAME varchar(30), M_KIND smallint, LEC_MONTH smallint, USED_CNT smallint)
as
declare variable UID varchar(40);
begin
  for select UID, CNAME, CTEL, SEX from CUSTOMER where right(trim(CTEL), 4) = :TEL_NO order by CNAME, UID
      into :UID, :CNAME, :CTEL, :SEX do
    for select e.ID, e.REG_DATE, e.LEC_CODE, e.MEMBER_UID, e.START_DATE, e.END_DATE, e.IS_DONE, e.LOCKER_NO,
          e.COMPANY_ID, l.L_NAME, e.M_KIND, e.LEC_MONTH, coalesce(e.USED_CNT, 0)
        from LESSON_CUSTOMER e
        left join LESSON l on l.ID = e.LEC_CODE
        where e.MEMBER_UID = :UID and coalesce(e.IS_DONE, 0) = 0
          and coalesce(e.END_DATE, current_date) >= current_date
        order by e.START_DATE, e.ID
        into :ID, :REG_DATE, :LEC_CODE, :MEMBER_UID, :START_DATE, :END_DATE, :IS_DONE, :LOCKER_NO, :COMPANY_ID,
             :L_NAME, :M_KIND, :LEC_MONTH, :USED_CNT do
      suspend;
end^

create procedure LESSON_ATTENDANCE_CHECKUSER (IN_DATE date, USER_ID char(17))
returns (ID varchar(17))
as
begin
  ID = coalesce((select first 1 ID from LESSON_ATTENDANCE
                 where MEMBER_ID = trim(:USER_ID) and ATT_DATE = :IN_DATE order by ID), '');
  suspend;
end^

create procedure LESSON_ATTENDANCE_INS (ID varchar(17), ATT_DATE date, LEC_CODE varchar(17), MEMBER_ID varchar(17),
    IN_TIME varchar(5), COMPANY_ID varchar(17))
as
begin
  insert into LESSON_ATTENDANCE (ID, ATT_DATE, LEC_CODE, MEMBER_ID, IN_TIME, COMPANY_ID, CHECKED_IN)
  values (:ID, :ATT_DATE, nullif(:LEC_CODE, ''), :MEMBER_ID, :IN_TIME, :COMPANY_ID, 0);
end^

-- The check-in of one enrolment's member: RESULT 1 with the new row, or 0 when the member
-- has an attendance on that day already (ATTENDANCE_ID is then the one seen, if any).
-- Member and lecture come from the enrolment as stored.
create procedure LESSON_ATTENDANCE_CHECKIN (ID varchar(17), ATT_DATE date, IN_TIME varchar(5), LESSON_ID varchar(17),
    COMPANY_ID varchar(17))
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
    update LESSON_CUSTOMER set USED_CNT = coalesce(USED_CNT, 0) + 1, CHANGE_NO = CHANGE_NO + 1
    where ID = :LESSON_ID;
  RESULT = 1;
  ATTENDANCE_ID = ID;
  suspend;
end^

create procedure LESSON_ATTENDANCE_SEL (S_DATE date, E_DATE date)
returns (ID varchar(17), ATT_DATE date, LEC_CODE varchar(17), MEMBER_ID varchar(17), IN_TIME varchar(5),
         COMPANY_ID varchar(17), L_NAME varchar(30), CNAME varchar(20), SEX varchar(2), CTEL varchar(50),
         JOBKIND varchar(30), IS_ACTIVE integer)
as
begin
  for select a.ID, a.ATT_DATE, a.LEC_CODE, a.MEMBER_ID, a.IN_TIME, a.COMPANY_ID, l.L_NAME, c.CNAME, c.SEX, c.CTEL,
        c.JOBKIND, c.IS_ACTIVE
      from LESSON_ATTENDANCE a
      left join LESSON l on l.ID = a.LEC_CODE
      left join CUSTOMER c on c.UID = a.MEMBER_ID
      where a.ATT_DATE between :S_DATE and :E_DATE
      order by a.ATT_DATE, a.IN_TIME, a.ID
      into :ID, :ATT_DATE, :LEC_CODE, :MEMBER_ID, :IN_TIME, :COMPANY_ID, :L_NAME, :CNAME, :SEX, :CTEL, :JOBKIND,
           :IS_ACTIVE do
    suspend;
end^

create procedure LESSON_ATTENDANCE_DEL (ID varchar(17))
as
begin
  delete from LESSON_ATTENDANCE where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create procedure CUSTOMER_ATTENDANCE_SEL2 (IYEAR integer, IMONTH integer)
returns (MEMBER_ID varchar(17), CTEL varchar(50), IS_ACTIVE integer,
         D1 bigint, D2 bigint, D3 bigint, D4 bigint, D5 bigint, D6 bigint, D7 bigint, D8 bigint,
         D9 bigint, D10 bigint, D11 bigint, D12 bigint, D13 bigint, D14 bigint, D15 bigint, D16 bigint,
         D17 bigint, D18 bigint, D19 bigint, D20 bigint, D21 bigint, D22 bigint, D23 bigint, D24 bigint,
         D25 bigint, D26 bigint, D27 bigint, D28 bigint, D29 bigint, D30 bigint, D31 bigint)
as
declare variable FIRST_DAY date;
begin
  FIRST_DAY = cast(IYEAR || '-' || IMONTH || '-1' as date);
  for select s.MEMBER_ID, c.CTEL, c.IS_ACTIVE,
        s.D1, s.D2, s.D3, s.D4, s.D5, s.D6, s.D7, s.D8, s.D9, s.D10,
        s.D11, s.D12, s.D13, s.D14, s.D15, s.D16, s.D17, s.D18, s.D19, s.D20,
        s.D21, s.D22, s.D23, s.D24, s.D25, s.D26, s.D27, s.D28, s.D29, s.D30,
        s.D31
      from (select MEMBER_ID,
            sum(iif(D = 1, 1, 0)) as D1, sum(iif(D = 2, 1, 0)) as D2,
            sum(iif(D = 3, 1, 0)) as D3, sum(iif(D = 4, 1, 0)) as D4,
            sum(iif(D = 5, 1, 0)) as D5, sum(iif(D = 6, 1, 0)) as D6,
            sum(iif(D = 7, 1, 0)) as D7, sum(iif(D = 8, 1, 0)) as D8,
            sum(iif(D = 9, 1, 0)) as D9, sum(iif(D = 10, 1, 0)) as D10,
            sum(iif(D = 11, 1, 0)) as D11, sum(iif(D = 12, 1, 0)) as D12,
            sum(iif(D = 13, 1, 0)) as D13, sum(iif(D = 14, 1, 0)) as D14,
            sum(iif(D = 15, 1, 0)) as D15, sum(iif(D = 16, 1, 0)) as D16,
            sum(iif(D = 17, 1, 0)) as D17, sum(iif(D = 18, 1, 0)) as D18,
            sum(iif(D = 19, 1, 0)) as D19, sum(iif(D = 20, 1, 0)) as D20,
            sum(iif(D = 21, 1, 0)) as D21, sum(iif(D = 22, 1, 0)) as D22,
            sum(iif(D = 23, 1, 0)) as D23, sum(iif(D = 24, 1, 0)) as D24,
            sum(iif(D = 25, 1, 0)) as D25, sum(iif(D = 26, 1, 0)) as D26,
            sum(iif(D = 27, 1, 0)) as D27, sum(iif(D = 28, 1, 0)) as D28,
            sum(iif(D = 29, 1, 0)) as D29, sum(iif(D = 30, 1, 0)) as D30,
            sum(iif(D = 31, 1, 0)) as D31
          from (select MEMBER_ID, extract(day from ATT_DATE) as D from LESSON_ATTENDANCE
                where ATT_DATE >= :FIRST_DAY and ATT_DATE < dateadd(1 month to :FIRST_DAY))
          group by MEMBER_ID) s
      left join CUSTOMER c on c.UID = s.MEMBER_ID
      order by c.CNAME, s.MEMBER_ID
      into :MEMBER_ID, :CTEL, :IS_ACTIVE,
           :D1, :D2, :D3, :D4, :D5, :D6, :D7, :D8, :D9, :D10,
           :D11, :D12, :D13, :D14, :D15, :D16, :D17, :D18, :D19, :D20,
           :D21, :D22, :D23, :D24, :D25, :D26, :D27, :D28, :D29, :D30,
           :D31 do
    suspend;
end^

create procedure LESSON_ATTENDANCE_SEL_MONTHLY (M_ID varchar(17), A_YEAR integer, A_MONTH integer)
returns (ID varchar(17), ATT_DATE date, LEC_CODE varchar(17), MEMBER_ID varchar(17), COMPANY_ID varchar(17))
as
declare variable FIRST_DAY date;
begin
  FIRST_DAY = cast(A_YEAR || '-' || A_MONTH || '-1' as date);
  for select ID, ATT_DATE, LEC_CODE, MEMBER_ID, COMPANY_ID from LESSON_ATTENDANCE
      where MEMBER_ID = :M_ID and ATT_DATE >= :FIRST_DAY and ATT_DATE < dateadd(1 month to :FIRST_DAY)
      order by ATT_DATE, ID
      into :ID, :ATT_DATE, :LEC_CODE, :MEMBER_ID, :COMPANY_ID do
    suspend;
end^

set term ; ^

grant execute on procedure CUSTOMER_TEL_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_ATTENDANCE_CHECKUSER to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_ATTENDANCE_INS to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_ATTENDANCE_CHECKIN to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_ATTENDANCE_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_ATTENDANCE_DEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_ATTENDANCE_SEL2 to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_ATTENDANCE_SEL_MONTHLY to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
