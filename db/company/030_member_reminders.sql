-- Keeping members coming: enrolments about to end, members who stopped coming, and the
-- member's wish to receive no text messages.
--
-- Rules of this server that the reminder window relies on:
-- * A running enrolment is attending (IS_DONE 0) and not past its end date on the day asked.
-- * An enrolment is about to end when it runs and either ends within DAYS days of the day
--   asked (that day itself and the DAYS-th day after it included) or, counted in sessions,
--   has at most SESSIONS sessions left. Lifetime enrolments never end.
-- * A member has re-enrolled when another enrolment of the same member in the same lecture,
--   not refunded, starts after this one (or on the same day and was registered later).
-- * Each member's last check-in is kept beside the check-ins (MEMBER_LAST_ATTENDANCE).
-- * A member is absent when he has a running enrolment that started on or before the day
--   asked and his last check-in (or, without any, the start of that enrolment) lies DAYS
--   days or more before it. One row per member, with the running enrolment that ends last.

alter table CUSTOMER add SMS_OPT_OUT smallint default 0 not null;

-- Running enrolments by state and kind: the count-based part of the expiring list and the
-- members of the absence list.
create index IX_LESSON_CUSTOMER_DONE_KIND on LESSON_CUSTOMER (IS_DONE, M_KIND);
-- A member's last check-in is the first key of this index for the member.
create descending index IX_LESSON_ATT_MEMBER_DATE on LESSON_ATTENDANCE (MEMBER_ID, ATT_DATE);

-- Each member's last check-in, kept by a trigger: the absence list reads one short row per
-- running member instead of one row of the large attendance table.
create table MEMBER_LAST_ATTENDANCE (
  MEMBER_ID varchar(17) not null primary key,
  LAST_DATE date
);
insert into MEMBER_LAST_ATTENDANCE (MEMBER_ID, LAST_DATE)
  select MEMBER_ID, max(ATT_DATE) from LESSON_ATTENDANCE group by MEMBER_ID;

set term ^ ;

create trigger LESSON_ATTENDANCE_LAST for LESSON_ATTENDANCE active after insert or update or delete position 10 as
begin
  if ((inserting or updating) and new.ATT_DATE is not null) then
    update or insert into MEMBER_LAST_ATTENDANCE (MEMBER_ID, LAST_DATE)
      values (new.MEMBER_ID, maxvalue(new.ATT_DATE, coalesce((select LAST_DATE from MEMBER_LAST_ATTENDANCE
                                                               where MEMBER_ID = new.MEMBER_ID), new.ATT_DATE)))
      matching (MEMBER_ID);
  -- A removed or moved check-in may have been the last one.
  if (deleting or (updating and (old.MEMBER_ID is distinct from new.MEMBER_ID
                                 or old.ATT_DATE is distinct from new.ATT_DATE))) then
    update MEMBER_LAST_ATTENDANCE
      set LAST_DATE = (select first 1 ATT_DATE from LESSON_ATTENDANCE
                       where MEMBER_ID = old.MEMBER_ID and ATT_DATE is not null
                       order by MEMBER_ID desc, ATT_DATE desc)
      where MEMBER_ID = old.MEMBER_ID;
end^

create procedure MEMBER_REMIND_EXPIRING_SEL (A_DATE date, DAYS integer, SESSIONS integer)
returns (ID varchar(17), MEMBER_UID varchar(17), CNAME varchar(20), CTEL varchar(50), LEC_CODE varchar(17),
         L_NAME varchar(30), START_DATE date, END_DATE date, M_KIND smallint, LEC_MONTH smallint,
         USED_CNT smallint, LEFT_CNT integer, IS_ACTIVE integer, RENEWED smallint, SMS_OPT_OUT smallint)
as
declare variable LAST_DAY date;
begin
  LAST_DAY = A_DATE + DAYS;
  for select e.ID, e.MEMBER_UID, c.CNAME, c.CTEL, e.LEC_CODE, l.L_NAME, e.START_DATE, e.END_DATE, e.M_KIND,
             e.LEC_MONTH, coalesce(e.USED_CNT, 0),
             iif(e.M_KIND = 3, coalesce(e.LEC_MONTH, 0) - coalesce(e.USED_CNT, 0), null),
             e.IS_ACTIVE, coalesce(c.SMS_OPT_OUT, 0)
      from LESSON_CUSTOMER e
      left join CUSTOMER c on c.UID = e.MEMBER_UID
      left join LESSON l on l.ID = e.LEC_CODE
      where e.END_DATE between :A_DATE and :LAST_DAY and e.IS_DONE = 0 and e.M_KIND <> 2
    union all
    select e.ID, e.MEMBER_UID, c.CNAME, c.CTEL, e.LEC_CODE, l.L_NAME, e.START_DATE, e.END_DATE, e.M_KIND,
           e.LEC_MONTH, coalesce(e.USED_CNT, 0), coalesce(e.LEC_MONTH, 0) - coalesce(e.USED_CNT, 0),
           e.IS_ACTIVE, coalesce(c.SMS_OPT_OUT, 0)
      from LESSON_CUSTOMER e
      left join CUSTOMER c on c.UID = e.MEMBER_UID
      left join LESSON l on l.ID = e.LEC_CODE
      where e.IS_DONE = 0 and e.M_KIND = 3
        and coalesce(e.LEC_MONTH, 0) - coalesce(e.USED_CNT, 0) <= :SESSIONS
        and (e.END_DATE is null or e.END_DATE > :LAST_DAY)
    order by 8, 3, 1
      into :ID, :MEMBER_UID, :CNAME, :CTEL, :LEC_CODE, :L_NAME, :START_DATE, :END_DATE, :M_KIND, :LEC_MONTH,
           :USED_CNT, :LEFT_CNT, :IS_ACTIVE, :SMS_OPT_OUT do
  begin
    -- By the member's index only: a lecture's enrolments are many, one member's are few.
    RENEWED = iif(exists(select 1 from LESSON_CUSTOMER o
                         where o.MEMBER_UID = :MEMBER_UID and o.LEC_CODE || '' = :LEC_CODE and o.ID <> :ID
                           and coalesce(o.IS_DONE, 0) <> 2
                           and (o.START_DATE > :START_DATE or (o.START_DATE = :START_DATE and o.ID > :ID))), 1, 0);
    suspend;
  end
end^

create procedure MEMBER_REMIND_ABSENT_SEL (A_DATE date, DAYS integer)
returns (MEMBER_UID varchar(17), CNAME varchar(20), CTEL varchar(50), ID varchar(17), LEC_CODE varchar(17),
         L_NAME varchar(30), START_DATE date, END_DATE date, M_KIND smallint, LEC_MONTH smallint,
         USED_CNT smallint, LEFT_CNT integer, IS_ACTIVE integer, LAST_DATE date, ABSENT_DAYS integer,
         SMS_OPT_OUT smallint)
as
declare variable FIRST_START date;
declare variable SINCE date;
begin
  for select e.MEMBER_UID, min(e.START_DATE)
      from LESSON_CUSTOMER e
      where e.IS_DONE = 0 and e.START_DATE <= :A_DATE and (e.END_DATE >= :A_DATE or e.END_DATE is null)
      group by e.MEMBER_UID
      into :MEMBER_UID, :FIRST_START do
  begin
    LAST_DATE = null;
    select LAST_DATE from MEMBER_LAST_ATTENDANCE where MEMBER_ID = :MEMBER_UID into :LAST_DATE;
    -- A check-in dated after the day asked: the last one up to that day instead.
    if (LAST_DATE > A_DATE) then
    begin
      LAST_DATE = null;
      select first 1 a.ATT_DATE from LESSON_ATTENDANCE a
        where a.MEMBER_ID = :MEMBER_UID and a.ATT_DATE <= :A_DATE
        order by a.MEMBER_ID desc, a.ATT_DATE desc
        into :LAST_DATE;
    end
    SINCE = coalesce(LAST_DATE, FIRST_START);
    if (SINCE <= A_DATE - DAYS) then
    begin
      ABSENT_DAYS = A_DATE - SINCE;
      select first 1 e.ID, e.LEC_CODE, l.L_NAME, e.START_DATE, e.END_DATE, e.M_KIND, e.LEC_MONTH,
             coalesce(e.USED_CNT, 0), iif(e.M_KIND = 3, coalesce(e.LEC_MONTH, 0) - coalesce(e.USED_CNT, 0), null),
             e.IS_ACTIVE
        from LESSON_CUSTOMER e
        left join LESSON l on l.ID = e.LEC_CODE
        where e.MEMBER_UID = :MEMBER_UID and e.IS_DONE = 0 and e.START_DATE <= :A_DATE
          and (e.END_DATE >= :A_DATE or e.END_DATE is null)
        order by iif(e.END_DATE is null, 1, 0) desc, e.END_DATE desc, e.ID desc
        into :ID, :LEC_CODE, :L_NAME, :START_DATE, :END_DATE, :M_KIND, :LEC_MONTH, :USED_CNT, :LEFT_CNT, :IS_ACTIVE;
      select CNAME, CTEL, coalesce(SMS_OPT_OUT, 0) from CUSTOMER where UID = :MEMBER_UID
        into :CNAME, :CTEL, :SMS_OPT_OUT;
      suspend;
    end
  end
end^

create procedure CUSTOMER_SMS_OPT_OUT_SEL (UID varchar(40))
returns (SMS_OPT_OUT smallint)
as
begin
  for select SMS_OPT_OUT from CUSTOMER where UID = :UID into :SMS_OPT_OUT do
    suspend;
end^

-- The flag alone: the member record's other columns and its change counter stay as they are.
create procedure CUSTOMER_SMS_OPT_OUT_UPD (UID varchar(40), SMS_OPT_OUT smallint)
as
begin
  update CUSTOMER set SMS_OPT_OUT = iif(:SMS_OPT_OUT = 1, 1, 0) where UID = :UID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

set term ; ^

grant execute on procedure MEMBER_REMIND_EXPIRING_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure MEMBER_REMIND_ABSENT_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_SMS_OPT_OUT_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_SMS_OPT_OUT_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
