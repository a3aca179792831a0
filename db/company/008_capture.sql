-- The capture window: the indexes in use in a shooting (to number a new picture without
-- reading the pictures themselves), a shooting's member read by its key (a new picture
-- belongs to the shooting's member, and a shooting deleted elsewhere takes no more
-- pictures), and the table rights of its own statements (re-dating a shooting, deleting a
-- shooting's pictures).
set term ^ ;

create procedure PICTURE_DATA_MEMBER (UID varchar(17))
returns (CUST_UID varchar(17))
as
begin
  select CUST_UID from PICTURE_DATA where UID = :UID into :CUST_UID;
  if (CUST_UID is null) then
    exception E_ROW_MISSING;
  suspend;
end^

create procedure CUSTOMER_IMAGE3_IDX_SEL (CHK_ID varchar(17))
returns (ID varchar(17), IMAGE_IDX integer)
as
begin
  for select ID, IMAGE_IDX from CUSTOMER_IMAGE3 where CHECK_ID = :CHK_ID order by IMAGE_IDX, ID
      into :ID, :IMAGE_IDX do
    suspend;
end^

set term ; ^

grant execute on procedure CUSTOMER_IMAGE3_IDX_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure PICTURE_DATA_MEMBER to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
-- "Update Picture_data set picture_date = ... where UID = ..." and "DELETE FROM
-- CUSTOMER_IMAGE3 WHERE CHECK_ID = ...". Firebird wants SELECT for the columns a WHERE
-- reads; the roles read both tables through the picture procedures already.
grant select, update (PICTURE_DATE) on PICTURE_DATA to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant select, delete on CUSTOMER_IMAGE3 to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
