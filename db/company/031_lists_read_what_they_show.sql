-- The daily summary finds the enrolments refunded on its day by their refund date.
create index IX_LESSON_CUSTOMER_OUT_DATE on LESSON_CUSTOMER (OUT_DATE);

-- Opening the enrolment list closes the enrolments that ran out; it looks among the running
-- ones only, a few thousand however many years the centre keeps.
create index IX_LESSON_CUSTOMER_IS_DONE on LESSON_CUSTOMER (IS_DONE);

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
