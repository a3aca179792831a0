-- Anatomical landmarks marked on posture photographs, kept in their own table so that the
-- drawing's byte format stays as it is and a drawing saved elsewhere never touches them; and
-- the normal ranges of the measures computed from them, which item administrators keep,
-- each naming the catalogue findings a value below or above the range suggests.
create exception E_LANDMARKS_NEWER '이 사진의 자세 기준점은 더 새로운 버전의 프로그램이 저장했습니다. 프로그램을 업데이트한 뒤 수정하세요.';
create exception E_RANGE_ORDER '정상범위의 하한은 상한보다 클 수 없습니다.';
create exception E_RANGE_FINDING '정상범위를 벗어날 때 제안할 소견은 평가항목의 마지막 단계여야 합니다.';
grant usage on exception E_LANDMARKS_NEWER to public;
grant usage on exception E_RANGE_ORDER to public;
grant usage on exception E_RANGE_FINDING to public;

-- POINTS: the landmark set as text in the layout of FORMAT_VERSION.
create table PICTURE_LANDMARKS (
  IMAGE_ID varchar(17) not null primary key references CUSTOMER_IMAGE3 (ID) on delete cascade,
  VIEW_KIND smallint not null,
  FORMAT_VERSION smallint not null,
  POINTS blob sub_type text character set UTF8 not null,
  MM_PER_PIXEL double precision not null,
  CALIBRATED smallint default 0 not null,
  CHANGE_NO integer default 0 not null
);

create table LANDMARK_MEASURE_RANGE (
  MEASURE_KEY varchar(40) not null primary key,
  LOW_VALUE double precision not null,
  HIGH_VALUE double precision not null,
  FINDING_LOW integer references CHECK_ITEM_TREE (ID),
  FINDING_HIGH integer references CHECK_ITEM_TREE (ID),
  CHANGE_NO integer default 0 not null
);

set term ^ ;

create procedure PICTURE_LANDMARKS_SEL (IMAGE_ID varchar(17))
returns (VIEW_KIND smallint, FORMAT_VERSION smallint, POINTS blob sub_type text character set UTF8,
    MM_PER_PIXEL double precision, CALIBRATED smallint, CHANGE_NO integer)
as
begin
  for select VIEW_KIND, FORMAT_VERSION, POINTS, MM_PER_PIXEL, CALIBRATED, CHANGE_NO from PICTURE_LANDMARKS
      where IMAGE_ID = :IMAGE_ID
      into :VIEW_KIND, :FORMAT_VERSION, :POINTS, :MM_PER_PIXEL, :CALIBRATED, :CHANGE_NO do
    suspend;
end^

-- Stores the set read with READ_CHANGE_NO (null: none was read). A set saved meanwhile by
-- another workstation is refused, and so is overwriting a set of a newer layout with an older
-- one, which would lose what the older program cannot read.
create procedure PICTURE_LANDMARKS_SAVE (IMAGE_ID varchar(17), VIEW_KIND smallint, FORMAT_VERSION smallint,
    POINTS blob sub_type text character set UTF8, MM_PER_PIXEL double precision, CALIBRATED smallint,
    READ_CHANGE_NO integer)
returns (CHANGE_NO integer)
as
declare variable STORED_VERSION smallint;
begin
  if (not exists(select 1 from CUSTOMER_IMAGE3 where ID = :IMAGE_ID)) then exception E_PICTURE_MISSING;
  select FORMAT_VERSION, CHANGE_NO from PICTURE_LANDMARKS where IMAGE_ID = :IMAGE_ID with lock
    into :STORED_VERSION, :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (READ_CHANGE_NO is not null) then exception E_ROW_CHANGED;
    CHANGE_NO = 0;
    insert into PICTURE_LANDMARKS (IMAGE_ID, VIEW_KIND, FORMAT_VERSION, POINTS, MM_PER_PIXEL, CALIBRATED, CHANGE_NO)
    values (:IMAGE_ID, :VIEW_KIND, :FORMAT_VERSION, :POINTS, :MM_PER_PIXEL, :CALIBRATED, 0);
  end
  else
  begin
    if (STORED_VERSION > FORMAT_VERSION) then exception E_LANDMARKS_NEWER;
    if (READ_CHANGE_NO is null or READ_CHANGE_NO <> CHANGE_NO) then exception E_ROW_CHANGED;
    CHANGE_NO = CHANGE_NO + 1;
    update PICTURE_LANDMARKS set VIEW_KIND = :VIEW_KIND, FORMAT_VERSION = :FORMAT_VERSION, POINTS = :POINTS,
        MM_PER_PIXEL = :MM_PER_PIXEL, CALIBRATED = :CALIBRATED, CHANGE_NO = :CHANGE_NO
    where IMAGE_ID = :IMAGE_ID;
  end
  suspend;
end^

-- Every landmark set of a member's pictures, oldest shooting first (for the change between
-- visits).
create procedure PICTURE_LANDMARKS_MEMBER (CUST_UID varchar(17))
returns (IMAGE_ID varchar(17), CHECK_ID varchar(17), PICTURE_DATE date, VIEW_KIND smallint,
    FORMAT_VERSION smallint, POINTS blob sub_type text character set UTF8, MM_PER_PIXEL double precision,
    CALIBRATED smallint)
as
begin
  for select l.IMAGE_ID, i.CHECK_ID, d.PICTURE_DATE, l.VIEW_KIND, l.FORMAT_VERSION, l.POINTS, l.MM_PER_PIXEL,
          l.CALIBRATED
      from PICTURE_LANDMARKS l join CUSTOMER_IMAGE3 i on i.ID = l.IMAGE_ID
      left join PICTURE_DATA d on d.UID = i.CHECK_ID
      where i.CUST_UID = :CUST_UID order by d.PICTURE_DATE, i.CHECK_ID, i.IMAGE_IDX
      into :IMAGE_ID, :CHECK_ID, :PICTURE_DATE, :VIEW_KIND, :FORMAT_VERSION, :POINTS, :MM_PER_PIXEL, :CALIBRATED do
    suspend;
end^

create procedure LANDMARK_RANGE_SEL
returns (MEASURE_KEY varchar(40), LOW_VALUE double precision, HIGH_VALUE double precision, FINDING_LOW integer,
    FINDING_HIGH integer, CHANGE_NO integer)
as
begin
  for select MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH, CHANGE_NO from LANDMARK_MEASURE_RANGE
      order by MEASURE_KEY
      into :MEASURE_KEY, :LOW_VALUE, :HIGH_VALUE, :FINDING_LOW, :FINDING_HIGH, :CHANGE_NO do
    suspend;
end^

create procedure LANDMARK_RANGE_FINDING_CHECK (NODE integer)
as
begin
  if (NODE is not null and (not exists(select 1 from CHECK_ITEM_TREE where ID = :NODE)
      or exists(select 1 from CHECK_ITEM_TREE where PARENT_ID = :NODE))) then
    exception E_RANGE_FINDING;
end^

create procedure LANDMARK_RANGE_UPD (MEASURE_KEY varchar(40), LOW_VALUE double precision,
    HIGH_VALUE double precision, FINDING_LOW integer, FINDING_HIGH integer, CHANGE_NO integer)
as
begin
  if (LOW_VALUE > HIGH_VALUE) then exception E_RANGE_ORDER;
  execute procedure LANDMARK_RANGE_FINDING_CHECK :FINDING_LOW;
  execute procedure LANDMARK_RANGE_FINDING_CHECK :FINDING_HIGH;
  update LANDMARK_MEASURE_RANGE set LOW_VALUE = :LOW_VALUE, HIGH_VALUE = :HIGH_VALUE, FINDING_LOW = :FINDING_LOW,
      FINDING_HIGH = :FINDING_HIGH, CHANGE_NO = CHANGE_NO + 1
  where MEASURE_KEY = :MEASURE_KEY and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from LANDMARK_MEASURE_RANGE where MEASURE_KEY = :MEASURE_KEY)) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

set term ; ^

grant execute on procedure PICTURE_LANDMARKS_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure PICTURE_LANDMARKS_SAVE to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure PICTURE_LANDMARKS_MEMBER to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LANDMARK_RANGE_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LANDMARK_RANGE_UPD to KX_ITEM_ADMIN;

-- Normal ranges as posture references give them (degrees or millimetres; signs as the
-- measures define them: left side higher, towards the left, anterior and valgus positive).
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('head_tilt', -2, 2, 121, 122);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('shoulder_tilt', -1.5, 1.5, 212, 211);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('pelvic_tilt_asis', -1.5, 1.5, 412, 411);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('pelvic_tilt_psis', -1.5, 1.5, 412, 411);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('head_shift', -10, 10, null, null);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('trunk_shift', -10, 10, 331, 331);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('pelvis_shift', -10, 10, null, null);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('q_angle_r', 10, 20, 511, 512);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('q_angle_l', 10, 20, 511, 512);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('knee_alignment_r', -3, 3, 511, 512);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('knee_alignment_l', -3, 3, 511, 512);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('scapula_height', -10, 10, 232, 232);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('calcaneal_r', -2, 6, 622, 621);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('calcaneal_l', -2, 6, 622, 621);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('craniovertebral', 50, 70, 111, null);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('forward_head', -10, 25, null, 111);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('forward_shoulder', -20, 20, 222, 221);
insert into LANDMARK_MEASURE_RANGE (MEASURE_KEY, LOW_VALUE, HIGH_VALUE, FINDING_LOW, FINDING_HIGH) values ('knee_hyperextension', -5, 5, 522, 521);
