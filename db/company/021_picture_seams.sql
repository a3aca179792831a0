-- Pictures that two windows or two workstations work on at once: a write aimed at a picture
-- that is gone says so instead of succeeding quietly, the server counts a shooting's
-- pictures, a deleted picture leaves every set that held it, and each picture keeps where
-- it lay in its camera frame (the capture's ghost is drawn there).
create exception E_PICTURE_MISSING '다른 자리에서 이미 삭제한 사진입니다.';
grant usage on exception E_PICTURE_MISSING to public;

-- The picture's rectangle in the camera frame it was cut from, and that frame's size;
-- null for pictures stored before they were kept.
alter table CUSTOMER_IMAGE3 add FRAME_X integer;
alter table CUSTOMER_IMAGE3 add FRAME_Y integer;
alter table CUSTOMER_IMAGE3 add FRAME_W integer;
alter table CUSTOMER_IMAGE3 add FRAME_H integer;
alter table CUSTOMER_IMAGE3 add SOURCE_W integer;
alter table CUSTOMER_IMAGE3 add SOURCE_H integer;

set term ^ ;

create or alter procedure NCUSTOMER_DRAW_UPD (ID varchar(17), DRAW_DATA blob sub_type 0)
as
begin
  update CUSTOMER_IMAGE3 set DRAW_DATA = :DRAW_DATA where ID = :ID;
  if (row_count = 0) then exception E_PICTURE_MISSING;
end^

create or alter procedure CUSTOMER_IMAGE3_DEL (ID varchar(17))
as
begin
  delete from CUSTOMER_IMAGE3 where ID = :ID;
  if (row_count = 0) then exception E_PICTURE_MISSING;
end^

create or alter procedure PICTURE_DATA_UPD_COUNT (UID varchar(17), PIC_CNT integer)
as
begin
  update PICTURE_DATA set PIC_CNT = :PIC_CNT where UID = :UID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- The shooting's count as the server holds its pictures: a workstation's own list may miss
-- a picture another one added meanwhile.
create or alter procedure PICTURE_DATA_RECOUNT (UID varchar(17))
returns (PIC_CNT integer)
as
begin
  select count(*) from CUSTOMER_IMAGE3 where CHECK_ID = :UID into :PIC_CNT;
  update PICTURE_DATA set PIC_CNT = :PIC_CNT where UID = :UID;
  if (row_count = 0) then exception E_ROW_MISSING;
  suspend;
end^

create or alter procedure PICTURE_DATA_DEL (UID varchar(17))
as
begin
  delete from PICTURE_DATA where UID = :UID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- Notes on a picture that is gone would never be shown again: refused.
create or alter procedure CUSTOMER_IMAGE_DESCRIPT_INS (IMAGE_ID varchar(17), ID_NO integer, DESCRIPT_NAME integer)
as
begin
  if (not exists(select 1 from CUSTOMER_IMAGE3 where ID = :IMAGE_ID)) then exception E_PICTURE_MISSING;
  insert into CUSTOMER_IMAGE_DESCRIPT (IMAGE_ID, ID_NO, DESCRIPT_NAME) values (:IMAGE_ID, :ID_NO, :DESCRIPT_NAME);
end^

create or alter procedure CUSTOMER_IMAGE_COMMENT_INS (IMAGE_ID varchar(17), IMAGE_COMMET varchar(1024))
as
begin
  if (not exists(select 1 from CUSTOMER_IMAGE3 where ID = :IMAGE_ID)) then exception E_PICTURE_MISSING;
  if (exists(select 1 from CUSTOMER_IMAGE_COMMENT where IMAGE_ID = :IMAGE_ID)) then exception E_ROW_CHANGED;
  insert into CUSTOMER_IMAGE_COMMENT (IMAGE_ID, IMAGE_COMMET) values (:IMAGE_ID, :IMAGE_COMMET);
end^

create or alter procedure CUSTOMER_IMAGE_DESCRIPT2_INS (ID integer, IMAGE_ID varchar(17), ID_NO integer,
    DESCRIPT_NAME varchar(50))
as
begin
  if (not exists(select 1 from CUSTOMER_IMAGE3 where ID = :IMAGE_ID)) then exception E_PICTURE_MISSING;
  insert into CUSTOMER_IMAGE_DESCRIPT2 (ID, IMAGE_ID, ID_NO, DESCRIPT_NAME)
  values (:ID, :IMAGE_ID, :ID_NO, :DESCRIPT_NAME);
end^

create or alter procedure CUST_COMPARE_MULTI_INS (DATA_ID integer, IMAGE_ID varchar(17), IMAGE_DATE timestamp)
as
begin
  if (not exists(select 1 from CUSTOMER_IMAGE3 where ID = :IMAGE_ID)) then exception E_PICTURE_MISSING;
  update CUST_COMPARE_MULTI_DATA set IMAGE_CNT = coalesce(IMAGE_CNT, 0) + 1, CHANGE_NO = CHANGE_NO + 1
  where ID = :DATA_ID;
  if (row_count = 0) then exception E_ROW_MISSING;
  insert into CUST_COMPARE_MULTI (DATA_ID, IMAGE_ID, IMAGE_DATE, IMAGE_IDX)
  values (:DATA_ID, :IMAGE_ID, :IMAGE_DATE,
          (select count(*) from CUST_COMPARE_MULTI where DATA_ID = :DATA_ID));
end^

-- Where a picture lay in its camera frame, written with the picture.
create or alter procedure CUSTOMER_IMAGE3_PLACE_UPD (ID varchar(17), FRAME_X integer, FRAME_Y integer,
    FRAME_W integer, FRAME_H integer, SOURCE_W integer, SOURCE_H integer)
as
begin
  update CUSTOMER_IMAGE3 set FRAME_X = :FRAME_X, FRAME_Y = :FRAME_Y, FRAME_W = :FRAME_W, FRAME_H = :FRAME_H,
      SOURCE_W = :SOURCE_W, SOURCE_H = :SOURCE_H
  where ID = :ID;
  if (row_count = 0) then exception E_PICTURE_MISSING;
end^

create or alter procedure CUSTOMER_IMAGE3_PLACE_SEL (UID varchar(17))
returns (FRAME_X integer, FRAME_Y integer, FRAME_W integer, FRAME_H integer, SOURCE_W integer,
    SOURCE_H integer)
as
begin
  for select FRAME_X, FRAME_Y, FRAME_W, FRAME_H, SOURCE_W, SOURCE_H from CUSTOMER_IMAGE3 where ID = :UID
      into :FRAME_X, :FRAME_Y, :FRAME_W, :FRAME_H, :SOURCE_W, :SOURCE_H do
    suspend;
end^

-- A deleted picture leaves every set that held it, and the sets count what they still hold.
create trigger CUSTOMER_IMAGE3_AD_SETS for CUSTOMER_IMAGE3 active after delete position 2 as
declare variable SET_ID integer;
begin
  for select distinct DATA_ID from CUST_COMPARE_MULTI where IMAGE_ID = old.ID into :SET_ID do
  begin
    delete from CUST_COMPARE_MULTI where DATA_ID = :SET_ID and IMAGE_ID = old.ID;
    update CUST_COMPARE_MULTI_DATA
    set IMAGE_CNT = (select count(*) from CUST_COMPARE_MULTI where DATA_ID = :SET_ID), CHANGE_NO = CHANGE_NO + 1
    where ID = :SET_ID;
  end
  update CUST_COMPARE_WIN set IMAGE1_ID = '', CHANGE_NO = CHANGE_NO + 1 where IMAGE1_ID = old.ID;
  update CUST_COMPARE_WIN set IMAGE2_ID = '', CHANGE_NO = CHANGE_NO + 1 where IMAGE2_ID = old.ID;
  update CUST_COMPARE_WIN set IMAGE3_ID = '', CHANGE_NO = CHANGE_NO + 1 where IMAGE3_ID = old.ID;
  update CUST_COMPARE_WIN set IMAGE4_ID = '', CHANGE_NO = CHANGE_NO + 1 where IMAGE4_ID = old.ID;
end^

set term ; ^

grant execute on procedure PICTURE_DATA_RECOUNT to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE3_PLACE_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE3_PLACE_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
