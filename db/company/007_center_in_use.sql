-- A centre that rows still refer to cannot be deleted: their centre would go blank. The
-- refusal names what still uses it and how many, e.g. "회원 3명, 수강 2건".
create exception E_CENTER_IN_USE '@1이 아직 이 센터를 사용하고 있어 삭제할 수 없습니다.';

set term ^ ;

-- What still refers to a centre: one row per kind of record that has any, with the count
-- and its counting word. A table that gains a centre column adds its line to the union.
create procedure CENTER_USAGE (CENTER_ID integer)
returns (WHAT varchar(20), CNT integer, UNIT varchar(4))
as
begin
  for select '회원', count(*), '명' from CUSTOMER where IS_ACTIVE = :CENTER_ID
      union all
      select '수강', count(*), '건' from LESSON_CUSTOMER where IS_ACTIVE = :CENTER_ID
      union all
      select '통화기록', count(*), '건' from DAY_LOG where CENTER_ID = :CENTER_ID
      into :WHAT, :CNT, :UNIT do
  begin
    -- The literals of a union are padded to the longest one.
    WHAT = trim(WHAT);
    UNIT = trim(UNIT);
    if (CNT > 0) then
      suspend;
  end
end^

-- Guards every delete, whichever statement or procedure issues it.
create trigger REGISTED_CENTER_BD for REGISTED_CENTER active before delete position 0 as
  declare variable WHAT varchar(20);
  declare variable CNT integer;
  declare variable UNIT varchar(4);
  declare variable USES varchar(200) = '';
begin
  for select WHAT, CNT, UNIT from CENTER_USAGE(old.ID) into :WHAT, :CNT, :UNIT do
  begin
    if (USES <> '') then
      USES = USES || ', ';
    USES = USES || WHAT || ' ' || CNT || UNIT;
  end
  if (USES <> '') then
    exception E_CENTER_IN_USE using (USES);
end^

set term ; ^

-- The guard must count for every account that may delete a centre, also those without
-- rights on the counted tables.
grant select on CUSTOMER to procedure CENTER_USAGE;
grant select on LESSON_CUSTOMER to procedure CENTER_USAGE;
grant select on DAY_LOG to procedure CENTER_USAGE;
grant execute on procedure CENTER_USAGE to trigger REGISTED_CENTER_BD;
grant usage on exception E_CENTER_IN_USE to trigger REGISTED_CENTER_BD;
-- Every account may ask what still uses a centre.
grant execute on procedure CENTER_USAGE to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
