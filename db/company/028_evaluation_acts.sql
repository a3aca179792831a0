-- A finding and its prescription are written together by one procedure per user action, so a
-- failed prescription leaves the finding as it was. Evaluations are numbered on the server.
-- Exercises used by past prescriptions stay (reports print their names), over-long texts are
-- refused instead of cut, a changed exercise is announced to open evaluation windows, and
-- every finding gets exercises for each side.

create exception E_PRACTICE_IN_USE '지난 평가의 운동처방 @1건에 쓰인 운동이라 삭제할 수 없습니다. 지난 평가 결과에 운동명이 남아야 합니다.';
create exception E_PRACTICE_NAME_EMPTY '운동명을 입력하세요.';
create exception E_PRACTICE_NAME_LONG '운동명은 50자까지 입력할 수 있습니다.';
create exception E_COMMENTS_LONG '평가자 의견은 10,240자까지 입력할 수 있습니다.';
create exception E_FINDING_NODE '측정결과는 평가항목의 마지막 단계에서만 고를 수 있습니다.';

set term ^ ;

-- Replaces the finding's prescription by the exercises assigned to its node and its side as
-- stored now, all selected. Runs inside the statement of the action that called it.
create procedure NSTATIC_PRESCRIPTION_BUILD (RESULT_ID integer)
as
declare variable NODE integer;
declare variable SIDE smallint;
declare variable DATA_ID integer;
declare variable PRACTICE_ID integer;
begin
  select RESULT_VALUE, DIRECTION_KIND, DATA_ID from NSTATIC_CHECK_RESULT where ID = :RESULT_ID
    into :NODE, :SIDE, :DATA_ID;
  if (row_count = 0) then exception E_ROW_MISSING;
  delete from NSTATIC_RESULT_PRACTICE where RESULT_ID = :RESULT_ID;
  for select PRACTICE_ID from NPRACTICE_ASSIGN
      where RESULT_ID = :NODE and DIRECTION_KIND = coalesce(:SIDE, 0) order by ID
      into :PRACTICE_ID do
    insert into NSTATIC_RESULT_PRACTICE (RESULT_ID, PRACTICE_ID, DATA_ID, IS_SELECTED)
    values (:RESULT_ID, :PRACTICE_ID, :DATA_ID, 1);
end^

-- A new evaluation of the member, numbered one past the member's highest number.
create procedure NSTATIC_CHECK_DATA_ADD (CUSTOMER_UID varchar(17), C_DATE varchar(10))
returns (ID integer, C_IDX integer)
as
begin
  select coalesce(max(C_IDX), 0) + 1 from NSTATIC_CHECK_DATA where CUSTOMER_UID = :CUSTOMER_UID into :C_IDX;
  ID = gen_id(GEN_NSTATIC_CHECK_DATA, 1);
  insert into NSTATIC_CHECK_DATA (ID, CUSTOMER_UID, C_DATE, C_IDX, C_COMMENTS)
  values (:ID, :CUSTOMER_UID, :C_DATE, :C_IDX, '');
  suspend;
end^

-- Records a catalogue leaf as a finding of the grade, without a side, with its prescription.
create procedure NSTATIC_FINDING_ADD (DATA_ID integer, RESULT_VALUE integer, RESULT_LEVEL smallint)
returns (ID integer)
as
declare variable BODY_ID integer;
begin
  if (not exists(select 1 from NSTATIC_CHECK_DATA where ID = :DATA_ID)) then exception E_ROW_MISSING;
  select BODY_ID from CHECK_ITEM_TREE where ID = :RESULT_VALUE into :BODY_ID;
  if (row_count = 0 or exists(select 1 from CHECK_ITEM_TREE where PARENT_ID = :RESULT_VALUE)) then
    exception E_FINDING_NODE;
  ID = gen_id(GEN_NSTATIC_CHECK_RESULT, 1);
  insert into NSTATIC_CHECK_RESULT (ID, DATA_ID, ITEM_MAIN, RESULT_VALUE, PRACTICE_ID, RESULT_LEVEL, DIRECTION_KIND)
  values (:ID, :DATA_ID, :BODY_ID, :RESULT_VALUE, '', :RESULT_LEVEL, 0);
  execute procedure NSTATIC_PRESCRIPTION_BUILD :ID;
  suspend;
end^

-- A side button: the side, or no side when the finding has that side already.
create procedure NSTATIC_FINDING_SIDE (ID integer, SIDE smallint)
returns (DIRECTION_KIND smallint)
as
begin
  select coalesce(DIRECTION_KIND, 0) from NSTATIC_CHECK_RESULT where ID = :ID with lock into :DIRECTION_KIND;
  if (row_count = 0) then exception E_ROW_MISSING;
  DIRECTION_KIND = iif(DIRECTION_KIND = SIDE, 0, SIDE);
  update NSTATIC_CHECK_RESULT set DIRECTION_KIND = :DIRECTION_KIND where ID = :ID;
  execute procedure NSTATIC_PRESCRIPTION_BUILD :ID;
  suspend;
end^

-- The grade cycle 1 -> 2 -> 3 -> 1.
create procedure NSTATIC_FINDING_GRADE (ID integer)
returns (RESULT_LEVEL smallint)
as
begin
  select coalesce(RESULT_LEVEL, 0) from NSTATIC_CHECK_RESULT where ID = :ID with lock into :RESULT_LEVEL;
  if (row_count = 0) then exception E_ROW_MISSING;
  RESULT_LEVEL = iif(RESULT_LEVEL < 3, RESULT_LEVEL + 1, 1);
  update NSTATIC_CHECK_RESULT set RESULT_LEVEL = :RESULT_LEVEL where ID = :ID;
  execute procedure NSTATIC_PRESCRIPTION_BUILD :ID;
  suspend;
end^

-- The side stored directly, with the prescription rebuilt with it.
create or alter procedure NSTATIC_CHECK_RESULT_UPD (ID integer, DIRECTION_KIND smallint)
as
begin
  update NSTATIC_CHECK_RESULT set DIRECTION_KIND = :DIRECTION_KIND where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
  execute procedure NSTATIC_PRESCRIPTION_BUILD :ID;
end^

create or alter procedure NSTATIC_CHECK_DATA_UPD (ID integer, C_COMMENTS blob sub_type text character set UTF8,
                                                  CHANGE_NO integer)
as
begin
  if (char_length(C_COMMENTS) > 10240) then exception E_COMMENTS_LONG;
  update NSTATIC_CHECK_DATA set C_COMMENTS = :C_COMMENTS, CHANGE_NO = CHANGE_NO + 1
  where ID = :ID and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from NSTATIC_CHECK_DATA where ID = :ID)) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

-- Names arrive wider than the column so that an over-long one is refused, not cut.
create or alter procedure NPRACTICE_NAME_CHECK (P_NAME varchar(8000))
as
begin
  if (trim(coalesce(P_NAME, '')) = '') then exception E_PRACTICE_NAME_EMPTY;
  if (char_length(P_NAME) > 50) then exception E_PRACTICE_NAME_LONG;
end^

create or alter procedure NPRACTICE_INS (P_NAME varchar(8000))
returns (ID integer)
as
begin
  execute procedure NPRACTICE_NAME_CHECK :P_NAME;
  ID = gen_id(GEN_NPRACTICE, 1);
  while (exists(select 1 from NPRACTICE where ID = :ID)) do
    ID = gen_id(GEN_NPRACTICE, 1);
  insert into NPRACTICE (ID, P_NAME) values (:ID, :P_NAME);
  suspend;
end^

create or alter procedure NPRACTICE_UPD (ID integer, P_NAME varchar(8000))
as
begin
  execute procedure NPRACTICE_NAME_CHECK :P_NAME;
  update NPRACTICE set P_NAME = :P_NAME where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- Past prescriptions keep their exercise: one that was prescribed is not deleted.
create or alter procedure NPRACTICE_DEL (ID integer)
as
declare variable USED integer;
begin
  select count(*) from NSTATIC_RESULT_PRACTICE where PRACTICE_ID = :ID into :USED;
  if (USED > 0) then exception E_PRACTICE_IN_USE using (USED);
  delete from NPRACTICE_ASSIGN where PRACTICE_ID = :ID;
  delete from NPRACTICE where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create trigger NPRACTICE_AIUD for NPRACTICE active after insert or update or delete position 0 as
begin
  post_event 'NPRACTICE_AIUD0';
end^

-- Every finding with exercises for no side gets the same exercises for a side that has none.
execute block as
declare variable NODE integer;
declare variable SIDE smallint;
begin
  for select t.ID from CHECK_ITEM_TREE t
      where not exists(select 1 from CHECK_ITEM_TREE c where c.PARENT_ID = t.ID)
      into :NODE do
  begin
    SIDE = 1;
    while (SIDE <= 3) do
    begin
      if (not exists(select 1 from NPRACTICE_ASSIGN where RESULT_ID = :NODE and DIRECTION_KIND = :SIDE)) then
        insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND)
        select RESULT_ID, PRACTICE_ID, :SIDE from NPRACTICE_ASSIGN
        where RESULT_ID = :NODE and DIRECTION_KIND = 0 order by ID;
      SIDE = SIDE + 1;
    end
  end
end^

set term ; ^

grant usage on exception E_PRACTICE_IN_USE to procedure NPRACTICE_DEL;
grant usage on exception E_PRACTICE_NAME_EMPTY to procedure NPRACTICE_NAME_CHECK;
grant usage on exception E_PRACTICE_NAME_LONG to procedure NPRACTICE_NAME_CHECK;
grant usage on exception E_COMMENTS_LONG to procedure NSTATIC_CHECK_DATA_UPD;
grant usage on exception E_FINDING_NODE to procedure NSTATIC_FINDING_ADD;
grant execute on procedure NSTATIC_PRESCRIPTION_BUILD to procedure NSTATIC_FINDING_ADD;
grant execute on procedure NSTATIC_PRESCRIPTION_BUILD to procedure NSTATIC_FINDING_SIDE;
grant execute on procedure NSTATIC_PRESCRIPTION_BUILD to procedure NSTATIC_FINDING_GRADE;
grant execute on procedure NSTATIC_PRESCRIPTION_BUILD to procedure NSTATIC_CHECK_RESULT_UPD;
grant select on NSTATIC_CHECK_RESULT to procedure NSTATIC_PRESCRIPTION_BUILD;
grant select on NPRACTICE_ASSIGN to procedure NSTATIC_PRESCRIPTION_BUILD;
grant select, insert, delete on NSTATIC_RESULT_PRACTICE to procedure NSTATIC_PRESCRIPTION_BUILD;
grant usage on exception E_ROW_MISSING to procedure NSTATIC_PRESCRIPTION_BUILD;
grant select, insert on NSTATIC_CHECK_DATA to procedure NSTATIC_CHECK_DATA_ADD;
grant usage on generator GEN_NSTATIC_CHECK_DATA to procedure NSTATIC_CHECK_DATA_ADD;
grant select on NSTATIC_CHECK_DATA to procedure NSTATIC_FINDING_ADD;
grant select on CHECK_ITEM_TREE to procedure NSTATIC_FINDING_ADD;
grant insert on NSTATIC_CHECK_RESULT to procedure NSTATIC_FINDING_ADD;
grant usage on generator GEN_NSTATIC_CHECK_RESULT to procedure NSTATIC_FINDING_ADD;
grant usage on exception E_ROW_MISSING to procedure NSTATIC_FINDING_ADD;
grant select, update on NSTATIC_CHECK_RESULT to procedure NSTATIC_FINDING_SIDE;
grant usage on exception E_ROW_MISSING to procedure NSTATIC_FINDING_SIDE;
grant select, update on NSTATIC_CHECK_RESULT to procedure NSTATIC_FINDING_GRADE;
grant usage on exception E_ROW_MISSING to procedure NSTATIC_FINDING_GRADE;
grant select on NSTATIC_RESULT_PRACTICE to procedure NPRACTICE_DEL;
grant execute on procedure NPRACTICE_NAME_CHECK to procedure NPRACTICE_INS;
grant execute on procedure NPRACTICE_NAME_CHECK to procedure NPRACTICE_UPD;
grant execute on procedure NSTATIC_CHECK_DATA_ADD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure NSTATIC_FINDING_ADD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure NSTATIC_FINDING_SIDE to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure NSTATIC_FINDING_GRADE to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;

-- Evaluations and findings are written through the procedures only.
revoke insert on NSTATIC_CHECK_DATA from KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
revoke insert, update (RESULT_LEVEL) on NSTATIC_CHECK_RESULT from KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
revoke usage on generator GEN_NSTATIC_CHECK_DATA from KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
revoke usage on generator GEN_NSTATIC_CHECK_RESULT from KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
