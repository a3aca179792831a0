-- Static posture evaluations: an evaluation of a member, its findings (catalogue leaves with a
-- grade and a side), a snapshot picture per finding and the exercises prescribed per finding,
-- and the exercise assignments per catalogue finding and side that prescriptions come from.

create generator GEN_NSTATIC_CHECK_DATA;
-- C_DATE is text written "yyyy-MM-dd", the same on every workstation whatever its locale
-- (varchar: a char column would come back padded).
create table NSTATIC_CHECK_DATA (
  ID integer not null primary key,
  CUSTOMER_UID varchar(17),
  C_DATE varchar(10),
  C_IDX integer,
  C_COMMENTS blob sub_type text character set UTF8, -- up to 10240 characters
  CHANGE_NO integer default 0 not null
);
create index NSTATIC_CHECK_DATA_MEMBER on NSTATIC_CHECK_DATA (CUSTOMER_UID);

create generator GEN_NSTATIC_CHECK_RESULT;
create table NSTATIC_CHECK_RESULT (
  ID integer not null primary key,
  DATA_ID integer not null references NSTATIC_CHECK_DATA (ID) on delete cascade,
  ITEM_MAIN integer,
  ITEM_SUBITEM integer,
  ITEM_SUBITEM2 integer,
  RESULT_VALUE integer,
  PRACTICE_ID varchar(50),
  RESULT_LEVEL smallint,
  DIRECTION_KIND smallint default 0
);
create index NSTATIC_CHECK_RESULT_DATA on NSTATIC_CHECK_RESULT (DATA_ID);

-- At most one picture per finding.
create generator GEN_NSTATIC_CHECK_RESULTIMG;
create table NSTATIC_CHECK_RESULTIMG (
  ID integer not null primary key,
  RESULT_ID integer not null references NSTATIC_CHECK_RESULT (ID) on delete cascade,
  RESULT_IMG blob sub_type 0,
  constraint UQ_NSTATIC_CHECK_RESULTIMG unique (RESULT_ID)
);

create generator GEN_NSTATIC_RESULT_PRACTICE;
create table NSTATIC_RESULT_PRACTICE (
  ID integer not null primary key,
  RESULT_ID integer not null references NSTATIC_CHECK_RESULT (ID) on delete cascade,
  PRACTICE_ID integer,
  DATA_ID integer,
  IS_SELECTED integer default 1
);
create index NSTATIC_RESULT_PRACTICE_RESULT on NSTATIC_RESULT_PRACTICE (RESULT_ID);

create generator GEN_NPRACTICE_ASSIGN;
create table NPRACTICE_ASSIGN (
  ID integer not null primary key,
  RESULT_ID integer,
  PRACTICE_ID integer,
  DIRECTION_KIND smallint
);
create index NPRACTICE_ASSIGN_FINDING on NPRACTICE_ASSIGN (RESULT_ID, DIRECTION_KIND);

set term ^ ;

create trigger NSTATIC_CHECK_DATA_BI for NSTATIC_CHECK_DATA active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_NSTATIC_CHECK_DATA, 1);
end^

create trigger NSTATIC_CHECK_RESULT_BI for NSTATIC_CHECK_RESULT active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_NSTATIC_CHECK_RESULT, 1);
end^

create trigger NSTATIC_CHECK_RESULTIMG_BI for NSTATIC_CHECK_RESULTIMG active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_NSTATIC_CHECK_RESULTIMG, 1);
end^

create trigger NSTATIC_RESULT_PRACTICE_BI for NSTATIC_RESULT_PRACTICE active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_NSTATIC_RESULT_PRACTICE, 1);
end^

create trigger NPRACTICE_ASSIGN_BI for NPRACTICE_ASSIGN active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_NPRACTICE_ASSIGN, 1);
end^

-- The evaluator's opinion; refused when another workstation changed the row since it was read.
create procedure NSTATIC_CHECK_DATA_UPD (ID integer, C_COMMENTS blob sub_type text character set UTF8,
                                         CHANGE_NO integer)
as
begin
  update NSTATIC_CHECK_DATA set C_COMMENTS = :C_COMMENTS, CHANGE_NO = CHANGE_NO + 1
  where ID = :ID and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from NSTATIC_CHECK_DATA where ID = :ID)) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

create procedure NSTATIC_CHECK_RESULT_UPD (ID integer, DIRECTION_KIND smallint)
as
begin
  update NSTATIC_CHECK_RESULT set DIRECTION_KIND = :DIRECTION_KIND where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- Stores the finding's picture, replacing the one it has (keyed by the finding, so two
-- workstations taking a picture at once still leave one row).
create procedure NSTATIC_CHECK_RESULTIMG_IU (ID integer, RESULT_ID integer, RESULT_IMG blob sub_type 0)
as
begin
  update or insert into NSTATIC_CHECK_RESULTIMG (RESULT_ID, RESULT_IMG)
  values (:RESULT_ID, :RESULT_IMG) matching (RESULT_ID);
end^

create procedure NSTATIC_CHECK_RESULTIMG_SEL (RESULT_ID integer)
returns (ID integer, RESULT_IMG blob sub_type 0)
as
begin
  for select ID, RESULT_IMG from NSTATIC_CHECK_RESULTIMG where RESULT_ID = :RESULT_ID into :ID, :RESULT_IMG do
    suspend;
end^

create procedure NSTATIC_RESULT_PRACTICE_SEL (R_ID integer)
returns (ID integer, RESULT_ID integer, PRACTICE_ID integer, DATA_ID integer, IS_SELECTED integer)
as
begin
  for select ID, RESULT_ID, PRACTICE_ID, DATA_ID, IS_SELECTED from NSTATIC_RESULT_PRACTICE
      where RESULT_ID = :R_ID order by ID
      into :ID, :RESULT_ID, :PRACTICE_ID, :DATA_ID, :IS_SELECTED do
    suspend;
end^

create procedure NSTATIC_RESULT_PRACTICE_INS (RESULT_ID integer, PRACTICE_ID integer, DATA_ID integer,
                                              IS_SELECTED integer)
as
begin
  insert into NSTATIC_RESULT_PRACTICE (RESULT_ID, PRACTICE_ID, DATA_ID, IS_SELECTED)
  values (:RESULT_ID, :PRACTICE_ID, :DATA_ID, :IS_SELECTED);
end^

create procedure NSTATIC_RESULT_PRACTICE_DEL (RESULT_ID integer)
as
begin
  delete from NSTATIC_RESULT_PRACTICE where RESULT_ID = :RESULT_ID;
end^

create procedure NSTATIC_RESULT_PRACTICE_UPD (ID integer, IS_SELECTED integer)
as
begin
  update NSTATIC_RESULT_PRACTICE set IS_SELECTED = :IS_SELECTED where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- The exercises assigned to a catalogue finding for one side, in the order they were assigned.
create procedure NPRACTICE_ASSIGN_SEL (RESULT_ID integer, DIRECTION_KIND integer)
returns (ID integer, PRACTICE_ID integer)
as
begin
  for select ID, PRACTICE_ID from NPRACTICE_ASSIGN
      where RESULT_ID = :RESULT_ID and DIRECTION_KIND = :DIRECTION_KIND order by ID
      into :ID, :PRACTICE_ID do
    suspend;
end^

-- Item administration (kind 2). A new exercise's ID comes from the generator, stepping over
-- IDs already taken, so it never collides after deletes.
create procedure NPRACTICE_INS (P_NAME varchar(50))
returns (ID integer)
as
begin
  ID = gen_id(GEN_NPRACTICE, 1);
  while (exists(select 1 from NPRACTICE where ID = :ID)) do
    ID = gen_id(GEN_NPRACTICE, 1);
  insert into NPRACTICE (ID, P_NAME) values (:ID, :P_NAME);
  suspend;
end^

create procedure NPRACTICE_UPD (ID integer, P_NAME varchar(50))
as
begin
  update NPRACTICE set P_NAME = :P_NAME where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- An exercise goes with its assignments: an assignment of a missing exercise would
-- prescribe a nameless one.
create procedure NPRACTICE_DEL (ID integer)
as
begin
  delete from NPRACTICE_ASSIGN where PRACTICE_ID = :ID;
  delete from NPRACTICE where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create procedure NPRACTICE_ASSIGN_INS (RESULT_ID integer, PRACTICE_ID integer, DIRECTION_KIND smallint)
as
begin
  insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND)
  values (:RESULT_ID, :PRACTICE_ID, :DIRECTION_KIND);
end^

create procedure NPRACTICE_ASSIGN_DEL (ID integer)
as
begin
  delete from NPRACTICE_ASSIGN where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

set term ; ^

grant execute on procedure NSTATIC_CHECK_DATA_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure NSTATIC_CHECK_RESULT_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure NSTATIC_CHECK_RESULTIMG_IU to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure NSTATIC_CHECK_RESULTIMG_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure NSTATIC_RESULT_PRACTICE_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure NSTATIC_RESULT_PRACTICE_INS to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure NSTATIC_RESULT_PRACTICE_DEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure NSTATIC_RESULT_PRACTICE_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure NPRACTICE_ASSIGN_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
-- The catalogue's maintenance belongs to the item administrators alone.
grant execute on procedure NPRACTICE_INS to KX_ITEM_ADMIN;
grant execute on procedure NPRACTICE_UPD to KX_ITEM_ADMIN;
grant execute on procedure NPRACTICE_DEL to KX_ITEM_ADMIN;
grant execute on procedure NPRACTICE_ASSIGN_INS to KX_ITEM_ADMIN;
grant execute on procedure NPRACTICE_ASSIGN_DEL to KX_ITEM_ADMIN;

-- The windows' own statements: the lists, a new evaluation and finding (their keys drawn
-- first, so the window returns to the row it wrote), the grade cycle.
grant usage on generator GEN_NSTATIC_CHECK_DATA to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant usage on generator GEN_NSTATIC_CHECK_RESULT to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant select, insert on NSTATIC_CHECK_DATA to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant select, insert, update (RESULT_LEVEL) on NSTATIC_CHECK_RESULT to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant select on NSTATIC_CHECK_RESULTIMG to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant select on NPRACTICE to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant select on NPRACTICE_ASSIGN to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;

-- What the catalogue prescribes: per finding, the exercises for no side (0), and for left
-- (1), right (2) and both (3) where the side changes what is sensible (a one-sided stretch or
-- strengthening on the side concerned; symmetric work for both).
-- 111 전방머리자세
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (111, 1, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (111, 2, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (111, 5, 0);
-- 112 일자목
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (112, 1, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (112, 3, 0);
-- 121/122 머리 기울기, 131/132 머리 회전
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (121, 3, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (121, 3, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (121, 2, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (122, 3, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (122, 3, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (122, 2, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (131, 2, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (131, 1, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (132, 2, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (132, 1, 0);
-- 211/212 어깨 높이
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (211, 3, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (211, 14, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (211, 3, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (211, 14, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (211, 6, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (212, 3, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (212, 14, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (212, 3, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (212, 14, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (212, 6, 2);
-- 221 라운드숄더, 222 어깨 후인
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (221, 4, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (221, 5, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (221, 6, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (221, 4, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (221, 6, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (221, 4, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (221, 6, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (221, 4, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (221, 5, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (221, 6, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (222, 7, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (222, 4, 0);
-- 231 익상견갑, 232 견갑골 거상, 233 견갑골 외전
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (231, 6, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (231, 5, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (231, 6, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (231, 6, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (231, 6, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (231, 5, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (232, 3, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (232, 6, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (232, 3, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (232, 3, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (232, 3, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (232, 6, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (233, 6, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (233, 4, 0);
-- 311 굽은 등, 312 편평등
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (311, 8, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (311, 7, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (311, 5, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (312, 7, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (312, 10, 0);
-- 321 요추 과전만, 322 일자 허리
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (321, 11, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (321, 9, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (321, 20, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (322, 7, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (322, 16, 0);
-- 331 C형, 332 S형 측만: the convex side decides the side plank
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (331, 10, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (331, 7, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (331, 14, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (331, 10, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (331, 14, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (331, 10, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (332, 10, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (332, 13, 0);
-- 411/412 골반 높이
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (411, 14, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (411, 15, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (411, 14, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (411, 15, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (412, 14, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (412, 15, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (412, 14, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (412, 15, 2);
-- 421 골반 전방경사, 422 후방경사
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (421, 11, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (421, 12, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (421, 9, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (422, 16, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (422, 20, 0);
-- 431/432 골반 회전
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (431, 15, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (431, 10, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (432, 15, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (432, 10, 0);
-- 511 O다리, 512 X다리
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (511, 15, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (511, 17, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (511, 15, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (511, 15, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (511, 15, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (511, 17, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (512, 15, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (512, 12, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (512, 15, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (512, 15, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (512, 15, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (512, 12, 3);
-- 521 반장슬, 522 굴곡슬
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (521, 16, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (521, 17, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (522, 16, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (522, 19, 0);
-- 611 평발, 612 요족, 621 과회내, 622 회외, 623 무지외반
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (611, 18, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (611, 19, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (611, 18, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (611, 18, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (611, 18, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (611, 19, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (612, 19, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (612, 16, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (621, 18, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (621, 15, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (621, 18, 1);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (621, 18, 2);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (621, 18, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (621, 15, 3);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (622, 19, 0);
insert into NPRACTICE_ASSIGN (RESULT_ID, PRACTICE_ID, DIRECTION_KIND) values (623, 18, 0);
