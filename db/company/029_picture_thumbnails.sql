-- Each picture keeps a small JPEG preview beside it, written with the picture, so strips and
-- pickers read kilobytes instead of the whole photographs. Pictures stored before it have
-- none until `kinetrix-db upgrade` makes them; readers fall back to the picture meanwhile.
alter table CUSTOMER_IMAGE3 add THUMB_DATA blob sub_type 0;

set term ^ ;

-- The thumbnail comes last and may be left out, so a caller that does not know it still
-- stores a picture (the upgrade makes the thumbnail later).
create or alter procedure CUSTOMER_IMAGE3_INS (ID varchar(17), CHECK_ID varchar(17), CUST_UID varchar(17),
    IMAGE_IDX integer, PICTURE_DATE timestamp, IMAGE_DATA blob sub_type 0, DRAW_DATA blob sub_type 0,
    THUMB_DATA blob sub_type 0 = null)
as
begin
  insert into CUSTOMER_IMAGE3 (ID, CHECK_ID, CUST_UID, IMAGE_IDX, PICTURE_DATE, IMAGE_DATA, DRAW_DATA, THUMB_DATA)
  values (:ID, :CHECK_ID, :CUST_UID, :IMAGE_IDX, :PICTURE_DATE, :IMAGE_DATA, :DRAW_DATA, :THUMB_DATA);
end^

-- A stored picture replaced (turned, edited) together with its thumbnail. Other workstations
-- hear of it and drop what they hold of the picture.
create or alter procedure CUSTOMER_IMAGE3_IMAGE_UPD (ID varchar(17), IMAGE_DATA blob sub_type 0,
    THUMB_DATA blob sub_type 0)
as
begin
  update CUSTOMER_IMAGE3 set IMAGE_DATA = :IMAGE_DATA, THUMB_DATA = :THUMB_DATA where ID = :ID;
  if (row_count = 0) then exception E_PICTURE_MISSING;
  post_event 'CUSTOMER_IMAGE3_IMAGE_UPD0';
end^

-- A shooting's pictures as strips show them: the thumbnail and the drawing, never the
-- photograph. HAS_IMAGE tells a picture without a thumbnail yet from one without an image.
create or alter procedure CUSTOMER_IMAGE3_THUMB_SEL (CHK_ID varchar(17))
returns (ID varchar(17), CHECK_ID varchar(17), CUST_UID varchar(17), IMAGE_IDX integer,
         PICTURE_DATE timestamp, THUMB_DATA blob sub_type 0, DRAW_DATA blob sub_type 0, HAS_IMAGE smallint)
as
begin
  for select ID, CHECK_ID, CUST_UID, IMAGE_IDX, PICTURE_DATE, THUMB_DATA, DRAW_DATA,
             iif(IMAGE_DATA is null, 0, 1)
      from CUSTOMER_IMAGE3 where CHECK_ID = :CHK_ID order by IMAGE_IDX, ID
      into :ID, :CHECK_ID, :CUST_UID, :IMAGE_IDX, :PICTURE_DATE, :THUMB_DATA, :DRAW_DATA, :HAS_IMAGE do
    suspend;
end^

-- One picture's photograph alone, for the views that show it at full size.
create or alter procedure CUSTOMER_IMAGE3_IMAGE_SEL (UID varchar(17))
returns (ID varchar(17), IMAGE_DATA blob sub_type 0)
as
begin
  for select ID, IMAGE_DATA from CUSTOMER_IMAGE3 where ID = :UID into :ID, :IMAGE_DATA do
    suspend;
end^

set term ; ^

grant execute on procedure CUSTOMER_IMAGE3_IMAGE_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE3_THUMB_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE3_IMAGE_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
