-- Named comparison sets of a member's pictures (multi-photo analysis) and their members.
create generator GEN_CUST_COMPARE_MULTI_DATA;
create table CUST_COMPARE_MULTI_DATA (
  ID integer not null primary key,
  MEMBER_ID varchar(17),
  COMPARE_NAME varchar(30),
  IMAGE_CNT smallint default 0,
  CHANGE_NO integer default 0 not null
);
create index CUST_COMPARE_MULTI_DATA_MEMBER on CUST_COMPARE_MULTI_DATA (MEMBER_ID);

create generator GEN_CUST_COMPARE_MULTI;
-- Deleting a set deletes its member rows: a member row of no set is never shown again.
create table CUST_COMPARE_MULTI (
  ID integer not null primary key,
  DATA_ID integer not null references CUST_COMPARE_MULTI_DATA (ID) on delete cascade,
  IMAGE_ID varchar(17),
  IMAGE_DATE timestamp,
  IMAGE_IDX integer
);

set term ^ ;

create trigger CUST_COMPARE_MULTI_DATA_BI for CUST_COMPARE_MULTI_DATA active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_CUST_COMPARE_MULTI_DATA, 1);
end^

create trigger CUST_COMPARE_MULTI_BI for CUST_COMPARE_MULTI active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_CUST_COMPARE_MULTI, 1);
end^

create procedure CUST_COMPARE_MULTI_DATA_INS (MEMBER_ID varchar(17), COMPARE_NAME varchar(30))
returns (ID integer)
as
begin
  insert into CUST_COMPARE_MULTI_DATA (MEMBER_ID, COMPARE_NAME, IMAGE_CNT)
  values (:MEMBER_ID, :COMPARE_NAME, 0)
  returning ID into :ID;
  suspend;
end^

-- A rename; the member and the picture count stay as stored.
create procedure CUST_COMPARE_MULTI_DATA_UPD (ID integer, COMPARE_NAME varchar(30), CHANGE_NO integer)
as
begin
  update CUST_COMPARE_MULTI_DATA set COMPARE_NAME = :COMPARE_NAME, CHANGE_NO = CHANGE_NO + 1
  where ID = :ID and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from CUST_COMPARE_MULTI_DATA where ID = :ID)) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

create procedure CUST_COMPARE_MULTI_DATA_DEL (ID integer)
as
begin
  delete from CUST_COMPARE_MULTI_DATA where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- Adds a picture to a set and counts it there in the same statement, so two workstations
-- adding at once both count.
create procedure CUST_COMPARE_MULTI_INS (DATA_ID integer, IMAGE_ID varchar(17), IMAGE_DATE timestamp)
as
begin
  update CUST_COMPARE_MULTI_DATA set IMAGE_CNT = coalesce(IMAGE_CNT, 0) + 1, CHANGE_NO = CHANGE_NO + 1
  where ID = :DATA_ID;
  if (row_count = 0) then exception E_ROW_MISSING;
  insert into CUST_COMPARE_MULTI (DATA_ID, IMAGE_ID, IMAGE_DATE, IMAGE_IDX)
  values (:DATA_ID, :IMAGE_ID, :IMAGE_DATE,
          (select count(*) from CUST_COMPARE_MULTI where DATA_ID = :DATA_ID));
end^

-- One picture's row without its blobs (its date, when it is added to a set).
create procedure CUSTOMER_IMAGE3_SEL_UID_HEAD (UID varchar(17))
returns (ID varchar(17), CHECK_ID varchar(17), CUST_UID varchar(17), IMAGE_IDX integer,
         PICTURE_DATE timestamp)
as
begin
  for select ID, CHECK_ID, CUST_UID, IMAGE_IDX, PICTURE_DATE from CUSTOMER_IMAGE3 where ID = :UID
      into :ID, :CHECK_ID, :CUST_UID, :IMAGE_IDX, :PICTURE_DATE do
    suspend;
end^

create procedure CUST_COMPARE_MULTI_SEL (D_ID integer)
returns (ID integer, DATA_ID integer, IMAGE_ID varchar(17), IMAGE_DATE timestamp, IMAGE_IDX integer)
as
begin
  for select ID, DATA_ID, IMAGE_ID, IMAGE_DATE, IMAGE_IDX from CUST_COMPARE_MULTI
      where DATA_ID = :D_ID order by ID
      into :ID, :DATA_ID, :IMAGE_ID, :IMAGE_DATE, :IMAGE_IDX do
    suspend;
end^

set term ; ^

grant execute on procedure CUST_COMPARE_MULTI_DATA_INS to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUST_COMPARE_MULTI_DATA_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUST_COMPARE_MULTI_DATA_DEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUST_COMPARE_MULTI_INS to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUST_COMPARE_MULTI_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUSTOMER_IMAGE3_SEL_UID_HEAD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
-- The window's own list of a member's sets.
grant select on CUST_COMPARE_MULTI_DATA to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
