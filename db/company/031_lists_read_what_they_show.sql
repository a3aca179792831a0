-- The daily summary finds the enrolments refunded on its day by their refund date.
create index IX_LESSON_CUSTOMER_OUT_DATE on LESSON_CUSTOMER (OUT_DATE);

-- Opening the enrolment list closes the enrolments that ran out; it looks among the running
-- ones only, a few thousand however many years the centre keeps.
create index IX_LESSON_CUSTOMER_IS_DONE on LESSON_CUSTOMER (IS_DONE);

-- The enrolment list of a period reads only the enrolments of that period: those registered
-- in it, and those still running in it (found from their end date, or without one). The one
-- condition joined by "or" read every enrolment of all years.
set term ^ ;

create or alter procedure LESSON_CUSTOMER_MIXSEL (S_DATE date, E_DATE date)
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
      from (select ID from LESSON_CUSTOMER where REG_DATE between :S_DATE and :E_DATE
            union
            select ID from LESSON_CUSTOMER
            where END_DATE >= :S_DATE and IS_DONE = 0 and START_DATE <= :E_DATE
            union
            select ID from LESSON_CUSTOMER
            where END_DATE is null and IS_DONE = 0 and START_DATE <= :E_DATE) k
      join LESSON_CUSTOMER l on l.ID = k.ID
      left join CUSTOMER c on c.UID = l.MEMBER_UID
      order by l.REG_DATE, l.ID
      into :ID, :REG_DATE, :MEMBER_UID, :START_DATE, :END_DATE, :LEC_MONTH, :LEC_CODE, :COMPANY_ID,
           :IS_DONE, :M_KIND, :LOCKER_NO, :NEW_OR_RENEW, :LEC_DESC, :LEC_PRICE, :PAY_KIND, :CNAME, :SEX,
           :CTEL, :OUT_DATE, :OUT_PRICE, :OUT_KIND, :OUT_REASON, :USED_CNT, :IS_ACTIVE, :CHANGE_NO do
    suspend;
end^

set term ; ^

-- The names of the members holding lockers, for the locker lists: read through the lockers,
-- not the whole member list.
set term ^ ;

create or alter procedure LOCKER_DATA_USERS_SEL
returns (UID varchar(40), CNAME varchar(20))
as
begin
  for select distinct c.UID, c.CNAME from LOCKER_DATA d join CUSTOMER c on c.UID = d.LOCKER_USER
      into :UID, :CNAME do
    suspend;
end^

set term ; ^

grant execute on procedure LOCKER_DATA_USERS_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
