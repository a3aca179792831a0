-- The reception's check-in tells a member whose enrolments have all ended so, instead of
-- saying the number is unknown: how many members with those last four digits have
-- enrolments but none that CUSTOMER_TEL_SEL would offer, and the last end date among them.
set term ^ ;

create or alter procedure CUSTOMER_TEL_ENDED_SEL (TEL_NO varchar(4))
returns (MEMBER_CNT integer, LAST_END date)
as
begin
  select count(distinct c.UID), max(e.END_DATE)
    from CUSTOMER c
    join LESSON_CUSTOMER e on e.MEMBER_UID = c.UID
    where right(trim(c.CTEL), 4) = :TEL_NO
      and not exists (select 1 from LESSON_CUSTOMER o
                      where o.MEMBER_UID = c.UID and coalesce(o.IS_DONE, 0) = 0
                        and coalesce(o.END_DATE, current_date) >= current_date)
    into :MEMBER_CNT, :LAST_END;
  suspend;
end^

set term ; ^

grant execute on procedure CUSTOMER_TEL_ENDED_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
