-- Posture analysis: the legend and the overall comment of a picture (analysis window), the
-- findings of a picture and their captured details (posture editor), the catalogue of
-- check items, the how-to page list and the exercise catalogue with its page list.

create generator GEN_CUSTOMER_IMAGE_DESCRIPT;
create table CUSTOMER_IMAGE_DESCRIPT (
  ID integer not null primary key,
  IMAGE_ID varchar(17) not null,
  ID_NO integer,
  DESCRIPT_NAME integer
);
create index IX_CUSTOMER_IMAGE_DESCRIPT_IMG on CUSTOMER_IMAGE_DESCRIPT (IMAGE_ID);

-- At most one comment per picture; two workstations editing it are kept apart by CHANGE_NO.
create generator GEN_CUSTOMER_IMAGE_COMMENT;
create table CUSTOMER_IMAGE_COMMENT (
  ID integer not null primary key,
  IMAGE_ID varchar(17) not null unique,
  IMAGE_COMMET varchar(1024),
  CHANGE_NO integer default 0 not null
);

-- A finding stores the description text itself (a catalogue item name or a typed text).
create generator GEN_CUSTOMER_IMAGE_DESCRIPT2;
create table CUSTOMER_IMAGE_DESCRIPT2 (
  ID integer not null primary key,
  IMAGE_ID varchar(17) not null,
  ID_NO integer,
  DESCRIPT_NAME varchar(50)
);
create index IX_CUSTOMER_IMAGE_DESCRIPT2_IMG on CUSTOMER_IMAGE_DESCRIPT2 (IMAGE_ID);

create generator GEN_CUSTOMER_DESCRIPT_IMAGE2;
create table CUSTOMER_DESCRIPT_IMAGE2 (
  ID integer not null primary key,
  DESCRIPT_NO integer not null unique,
  IMAGE_ID varchar(17),
  DESC_IMAGE blob sub_type 0,
  DESC_DRAW blob sub_type 0
);

create table CHECK_ITEM_TREE (
  ID integer not null primary key,
  PARENT_ID integer,
  IMAGE_ID integer,
  ITEM_NAME varchar(50),
  BODY_ID integer,
  RESULT_ID integer,
  HOWTO_IMAGE smallint,
  VIDEO_ID varchar(30)
);

create table CHECK_HOWTO (
  ID integer not null primary key,
  IMG_TITLE varchar(50)
);

create generator GEN_NPRACTICE;
create table NPRACTICE (
  ID integer not null primary key,
  P_NAME varchar(50),
  P_DESC varchar(50),
  P_IMAGE blob sub_type 0
);

-- The exercise-method pages: keyed by the exercise's ID.
create table NPRACTICE_METHOD (
  ID integer not null primary key,
  IMG_TITLE varchar(50)
);

set term ^ ;

create trigger CUSTOMER_IMAGE_DESCRIPT_BI for CUSTOMER_IMAGE_DESCRIPT active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_CUSTOMER_IMAGE_DESCRIPT, 1);
end^

create trigger CUSTOMER_IMAGE_COMMENT_BI for CUSTOMER_IMAGE_COMMENT active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_CUSTOMER_IMAGE_COMMENT, 1);
end^

create trigger CUSTOMER_IMAGE_DESCRIPT2_BI for CUSTOMER_IMAGE_DESCRIPT2 active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_CUSTOMER_IMAGE_DESCRIPT2, 1);
end^

create trigger CUSTOMER_DESCRIPT_IMAGE2_BI for CUSTOMER_DESCRIPT_IMAGE2 active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_CUSTOMER_DESCRIPT_IMAGE2, 1);
end^

-- A deleted picture takes its legend, comment, findings and captures with it, and a
-- deleted finding its capture: nothing is left pointing at what is gone.
create trigger CUSTOMER_IMAGE3_AD_ANALYSIS for CUSTOMER_IMAGE3 active after delete position 1 as
begin
  delete from CUSTOMER_IMAGE_DESCRIPT where IMAGE_ID = old.ID;
  delete from CUSTOMER_IMAGE_COMMENT where IMAGE_ID = old.ID;
  delete from CUSTOMER_IMAGE_DESCRIPT2 where IMAGE_ID = old.ID;
end^

create trigger CUSTOMER_IMAGE_DESCRIPT2_AD for CUSTOMER_IMAGE_DESCRIPT2 active after delete position 0 as
begin
  delete from CUSTOMER_DESCRIPT_IMAGE2 where DESCRIPT_NO = old.ID;
end^

-- The legend of a picture.
create procedure CUSTOMER_IMAGE_DESCRIPT_SEL (IMG_ID varchar(17))
returns (ID integer, ID_NO integer, DESCRIPT_NAME integer)
as
begin
  for select ID, ID_NO, DESCRIPT_NAME from CUSTOMER_IMAGE_DESCRIPT where IMAGE_ID = :IMG_ID
      order by ID_NO, ID
      into :ID, :ID_NO, :DESCRIPT_NAME do
    suspend;
end^

create procedure CUSTOMER_IMAGE_DESCRIPT_INS (IMAGE_ID varchar(17), ID_NO integer, DESCRIPT_NAME integer)
as
begin
  insert into CUSTOMER_IMAGE_DESCRIPT (IMAGE_ID, ID_NO, DESCRIPT_NAME) values (:IMAGE_ID, :ID_NO, :DESCRIPT_NAME);
end^

create procedure CUSTOMER_IMAGE_DESCRIPT_UPD (ID integer, ID_NO integer, DESCRIPT_NAME integer)
as
begin
  update CUSTOMER_IMAGE_DESCRIPT set ID_NO = :ID_NO, DESCRIPT_NAME = :DESCRIPT_NAME where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create procedure CUSTOMER_IMAGE_COMMENT_SEL (IMAGE_ID varchar(17))
returns (ID integer, IMAGE_COMMET varchar(1024), CHANGE_NO integer)
as
begin
  for select ID, IMAGE_COMMET, CHANGE_NO from CUSTOMER_IMAGE_COMMENT where IMAGE_ID = :IMAGE_ID
      into :ID, :IMAGE_COMMET, :CHANGE_NO do
    suspend;
end^

-- A comment another workstation added meanwhile is a change it made first: refused.
create procedure CUSTOMER_IMAGE_COMMENT_INS (IMAGE_ID varchar(17), IMAGE_COMMET varchar(1024))
as
begin
  if (exists(select 1 from CUSTOMER_IMAGE_COMMENT where IMAGE_ID = :IMAGE_ID)) then exception E_ROW_CHANGED;
  insert into CUSTOMER_IMAGE_COMMENT (IMAGE_ID, IMAGE_COMMET) values (:IMAGE_ID, :IMAGE_COMMET);
end^

create procedure CUSTOMER_IMAGE_COMMENT_UPD (ID integer, IMAGE_COMMET varchar(1024), CHANGE_NO integer)
as
begin
  update CUSTOMER_IMAGE_COMMENT set IMAGE_COMMET = :IMAGE_COMMET, CHANGE_NO = CHANGE_NO + 1
  where ID = :ID and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from CUSTOMER_IMAGE_COMMENT where ID = :ID)) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

-- The findings of a picture.
create procedure CUSTOMER_IMAGE_DESCRIPT2_SEL (IMG_ID varchar(17))
returns (ID integer, IMAGE_ID varchar(17), ID_NO integer, DESCRIPT_NAME varchar(50))
as
begin
  for select ID, IMAGE_ID, ID_NO, DESCRIPT_NAME from CUSTOMER_IMAGE_DESCRIPT2 where IMAGE_ID = :IMG_ID
      order by ID_NO, ID
      into :ID, :IMAGE_ID, :ID_NO, :DESCRIPT_NAME do
    suspend;
end^

create procedure CUSTOMER_IMAGE_DESCRIPT2_INS (ID integer, IMAGE_ID varchar(17), ID_NO integer,
    DESCRIPT_NAME varchar(50))
as
begin
  insert into CUSTOMER_IMAGE_DESCRIPT2 (ID, IMAGE_ID, ID_NO, DESCRIPT_NAME)
  values (:ID, :IMAGE_ID, :ID_NO, :DESCRIPT_NAME);
end^

-- An empty IMAGE_ID keeps the finding on its picture.
create procedure CUSTOMER_IMAGE_DESCRIPT2_UPD (ID integer, IMAGE_ID varchar(17), ID_NO integer,
    DESCRIPT_NAME varchar(50))
as
begin
  update CUSTOMER_IMAGE_DESCRIPT2 set IMAGE_ID = coalesce(nullif(:IMAGE_ID, ''), IMAGE_ID), ID_NO = :ID_NO,
      DESCRIPT_NAME = :DESCRIPT_NAME
  where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create procedure CUSTOMER_IMAGE_DESCRIPT2_DEL (ID integer)
as
begin
  delete from CUSTOMER_IMAGE_DESCRIPT2 where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- The captured detail of a finding: one per finding, replaced by a new capture.
create procedure CUSTOMER_DESCRIPT_IMAGE2_IU (DESC_NO integer, IMAGE_ID varchar(17), DESC_IMAGE blob sub_type 0,
    DESC_DRAW blob sub_type 0)
as
begin
  if (not exists(select 1 from CUSTOMER_IMAGE_DESCRIPT2 where ID = :DESC_NO)) then exception E_ROW_MISSING;
  update or insert into CUSTOMER_DESCRIPT_IMAGE2 (DESCRIPT_NO, IMAGE_ID, DESC_IMAGE, DESC_DRAW)
  values (:DESC_NO, :IMAGE_ID, :DESC_IMAGE, :DESC_DRAW)
  matching (DESCRIPT_NO);
end^

create procedure CUSTOMER_DESCRIPT_IMAGE2_SEL (DESC_NO integer)
returns (ID integer, DESCRIPT_NO integer, IMAGE_ID varchar(17), DESC_IMAGE blob sub_type 0,
    DESC_DRAW blob sub_type 0)
as
begin
  for select ID, DESCRIPT_NO, IMAGE_ID, DESC_IMAGE, DESC_DRAW from CUSTOMER_DESCRIPT_IMAGE2
      where DESCRIPT_NO = :DESC_NO
      into :ID, :DESCRIPT_NO, :IMAGE_ID, :DESC_IMAGE, :DESC_DRAW do
    suspend;
end^

-- The body regions: every value a finding's region (a node's BODY_ID) can take.
create procedure CHECK_ITEM_TREE_BODY_SEL
returns (ID integer, ITEM_NAME varchar(50))
as
begin
  for select t.ID, t.ITEM_NAME from CHECK_ITEM_TREE t
      where exists(select 1 from CHECK_ITEM_TREE b where b.BODY_ID = t.ID)
      order by t.ID
      into :ID, :ITEM_NAME do
    suspend;
end^

-- Every node, so that any recorded node has its name.
create procedure CHECK_ITEM_TREE_RESULT_SEL
returns (ID integer, ITEM_NAME varchar(50))
as
begin
  for select ID, ITEM_NAME from CHECK_ITEM_TREE order by ID into :ID, :ITEM_NAME do
    suspend;
end^

create procedure CHECK_HOWTO_SEL
returns (ID integer, IMG_TITLE varchar(50))
as
begin
  for select ID, IMG_TITLE from CHECK_HOWTO order by ID into :ID, :IMG_TITLE do
    suspend;
end^

create procedure NPRACTICE_METHOD_SEL
returns (ID integer, IMG_TITLE varchar(50))
as
begin
  for select ID, IMG_TITLE from NPRACTICE_METHOD order by ID into :ID, :IMG_TITLE do
    suspend;
end^

set term ; ^

grant execute on procedure CUSTOMER_IMAGE_DESCRIPT_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE_DESCRIPT_INS to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE_DESCRIPT_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE_COMMENT_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE_COMMENT_INS to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE_COMMENT_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE_DESCRIPT2_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE_DESCRIPT2_INS to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE_DESCRIPT2_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE_DESCRIPT2_DEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_DESCRIPT_IMAGE2_IU to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_DESCRIPT_IMAGE2_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CHECK_ITEM_TREE_BODY_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CHECK_ITEM_TREE_RESULT_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CHECK_HOWTO_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure NPRACTICE_METHOD_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
-- The posture editor reads the catalogue with its own statement.
grant select on CHECK_ITEM_TREE to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;

-- Standard descriptions of the analysis window's legend, beside the view names.
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('거북목(전방머리)');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('일자목');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('머리 기울어짐');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('라운드숄더');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('어깨 높이 차이');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('익상견갑');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('굽은 등(흉추후만)');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('척추측만');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('요추 과전만');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('일자 허리');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('골반 전방경사');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('골반 후방경사');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('골반 높이 차이');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('골반 회전');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('O다리(내반슬)');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('X다리(외반슬)');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('무릎 과신전');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('평발');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('무지외반');

-- The static posture catalogue: body region (icon 0) -> check item (icon 1) -> finding
-- (icon 2). A node's BODY_ID is its region; HOWTO_IMAGE its measuring page (0: none).
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (100, null, 0, '머리/목', 100, 100, 0, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (110, 100, 1, '머리 위치(측면)', 100, 110, 1, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (111, 110, 2, '전방머리자세(거북목)', 100, 111, 1, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (112, 110, 2, '일자목', 100, 112, 1, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (120, 100, 1, '머리 기울기(정면)', 100, 120, 2, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (121, 120, 2, '머리 좌측 기울기', 100, 121, 2, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (122, 120, 2, '머리 우측 기울기', 100, 122, 2, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (130, 100, 1, '머리 회전', 100, 130, 0, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (131, 130, 2, '머리 좌측 회전', 100, 131, 0, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (132, 130, 2, '머리 우측 회전', 100, 132, 0, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (200, null, 0, '어깨', 200, 200, 0, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (210, 200, 1, '어깨 높이(정면)', 200, 210, 3, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (211, 210, 2, '좌측 어깨 높음', 200, 211, 3, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (212, 210, 2, '우측 어깨 높음', 200, 212, 3, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (220, 200, 1, '어깨 위치(측면)', 200, 220, 4, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (221, 220, 2, '라운드숄더(둥근 어깨)', 200, 221, 4, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (222, 220, 2, '어깨 후인', 200, 222, 4, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (230, 200, 1, '견갑골(후면)', 200, 230, 5, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (231, 230, 2, '익상견갑', 200, 231, 5, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (232, 230, 2, '견갑골 거상', 200, 232, 5, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (233, 230, 2, '견갑골 외전', 200, 233, 5, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (300, null, 0, '척추', 300, 300, 0, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (310, 300, 1, '흉추 만곡(측면)', 300, 310, 6, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (311, 310, 2, '흉추 후만 증가(굽은 등)', 300, 311, 6, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (312, 310, 2, '편평등', 300, 312, 6, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (320, 300, 1, '요추 만곡(측면)', 300, 320, 7, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (321, 320, 2, '요추 전만 증가(과전만)', 300, 321, 7, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (322, 320, 2, '요추 전만 감소(일자 허리)', 300, 322, 7, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (330, 300, 1, '척추 측만(후면)', 300, 330, 8, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (331, 330, 2, 'C형 측만', 300, 331, 8, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (332, 330, 2, 'S형 측만', 300, 332, 8, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (400, null, 0, '골반', 400, 400, 0, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (410, 400, 1, '골반 높이(정면)', 400, 410, 9, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (411, 410, 2, '좌측 골반 높음', 400, 411, 9, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (412, 410, 2, '우측 골반 높음', 400, 412, 9, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (420, 400, 1, '골반 경사(측면)', 400, 420, 10, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (421, 420, 2, '골반 전방경사', 400, 421, 10, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (422, 420, 2, '골반 후방경사', 400, 422, 10, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (430, 400, 1, '골반 회전', 400, 430, 0, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (431, 430, 2, '골반 좌측 회전', 400, 431, 0, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (432, 430, 2, '골반 우측 회전', 400, 432, 0, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (500, null, 0, '무릎', 500, 500, 0, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (510, 500, 1, '무릎 정렬(정면)', 500, 510, 11, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (511, 510, 2, '내반슬(O다리)', 500, 511, 11, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (512, 510, 2, '외반슬(X다리)', 500, 512, 11, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (520, 500, 1, '무릎 정렬(측면)', 500, 520, 12, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (521, 520, 2, '반장슬(무릎 과신전)', 500, 521, 12, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (522, 520, 2, '굴곡슬', 500, 522, 12, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (600, null, 0, '발', 600, 600, 0, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (610, 600, 1, '발 아치', 600, 610, 13, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (611, 610, 2, '평발(편평족)', 600, 611, 13, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (612, 610, 2, '요족(높은 아치)', 600, 612, 13, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (620, 600, 1, '발 정렬(후면)', 600, 620, 14, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (621, 620, 2, '과회내(발목 안쪽 무너짐)', 600, 621, 14, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (622, 620, 2, '회외', 600, 622, 14, null);
insert into CHECK_ITEM_TREE (ID, PARENT_ID, IMAGE_ID, ITEM_NAME, BODY_ID, RESULT_ID, HOWTO_IMAGE, VIDEO_ID) values (623, 620, 2, '무지외반', 600, 623, 14, null);

-- The measuring-method pages, and the exercise catalogue with one method page per exercise.
insert into CHECK_HOWTO (ID, IMG_TITLE) values (1, '머리 위치 측정(귀-어깨 선)');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (2, '머리 기울기 측정');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (3, '어깨 높이 측정');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (4, '어깨 위치 측정(측면)');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (5, '견갑골 위치 관찰');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (6, '흉추 만곡 측정');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (7, '요추 만곡 측정');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (8, '척추 측만 관찰(전방굴곡 검사)');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (9, '골반 높이 측정(장골능)');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (10, '골반 경사 측정(ASIS-PSIS)');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (11, '무릎 정렬 측정(정면)');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (12, '무릎 정렬 측정(측면)');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (13, '발 아치 관찰');
insert into CHECK_HOWTO (ID, IMG_TITLE) values (14, '발뒤꿈치 정렬 측정');

insert into NPRACTICE (ID, P_NAME, P_DESC) values (1, '턱 당기기(친 턱)', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (1, '턱 당기기(친 턱)');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (2, '흉쇄유돌근 스트레칭', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (2, '흉쇄유돌근 스트레칭');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (3, '상부승모근 스트레칭', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (3, '상부승모근 스트레칭');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (4, '가슴 스트레칭(도어 스트레칭)', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (4, '가슴 스트레칭(도어 스트레칭)');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (5, '벽 천사(월 엔젤)', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (5, '벽 천사(월 엔젤)');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (6, 'Y-T-W 운동', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (6, 'Y-T-W 운동');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (7, '고양이-낙타 자세', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (7, '고양이-낙타 자세');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (8, '폼롤러 흉추 신전', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (8, '폼롤러 흉추 신전');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (9, '데드버그', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (9, '데드버그');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (10, '버드독', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (10, '버드독');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (11, '고관절 굴곡근 스트레칭', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (11, '고관절 굴곡근 스트레칭');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (12, '글루트 브릿지', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (12, '글루트 브릿지');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (13, '플랭크', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (13, '플랭크');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (14, '사이드 플랭크', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (14, '사이드 플랭크');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (15, '클램쉘', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (15, '클램쉘');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (16, '햄스트링 스트레칭', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (16, '햄스트링 스트레칭');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (17, '벽 스쿼트', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (17, '벽 스쿼트');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (18, '숏풋 운동', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (18, '숏풋 운동');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (19, '종아리 스트레칭', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (19, '종아리 스트레칭');
insert into NPRACTICE (ID, P_NAME, P_DESC) values (20, '골반 기울이기(펠빅 틸트)', null);
insert into NPRACTICE_METHOD (ID, IMG_TITLE) values (20, '골반 기울이기(펠빅 틸트)');
set generator GEN_NPRACTICE to 20;
