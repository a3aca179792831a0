-- Before/after canvases and layer stacks of a member, each kept as a named set whose whole
-- canvas or stack is one blob.
create table CUST_COMPARE_WIN2 (
  ID varchar(17) not null primary key,
  MEMBER_ID varchar(17),
  MAKE_DATE date,
  COMPARE_NAME varchar(30),
  CHANGE_NO integer default 0 not null
);
create index CUST_COMPARE_WIN2_MEMBER on CUST_COMPARE_WIN2 (MEMBER_ID);

-- Deleting a set takes its canvas with it.
create table CUST_COMPARE_WIN2_IMAGE (
  COMPARE_ID varchar(17) not null primary key references CUST_COMPARE_WIN2 (ID) on delete cascade,
  COMPARE_IMAGE blob sub_type 0
);

create table CUST_COMPARE_LAYER (
  ID varchar(17) not null primary key,
  MEMBER_UID varchar(17),
  MAKE_DATE date,
  COMPARE_NAME varchar(30),
  COMPANY_ID varchar(17),
  CHANGE_NO integer default 0 not null
);
create index CUST_COMPARE_LAYER_MEMBER on CUST_COMPARE_LAYER (MEMBER_UID);

-- MEMBER_UID holds the set's ID (the name is historical).
create table CUST_COMPARE_LAYER_IMAGE (
  ID varchar(17) not null primary key,
  MEMBER_UID varchar(17) references CUST_COMPARE_LAYER (ID) on delete cascade,
  LAYER_DATA blob sub_type 0
);
create index CUST_COMPARE_LAYER_IMAGE_SET on CUST_COMPARE_LAYER_IMAGE (MEMBER_UID);

set term ^ ;

-- A rename counts as a change, so a stale save from another workstation is refused.
create trigger CUST_COMPARE_LAYER_BU for CUST_COMPARE_LAYER active before update position 0 as
begin
  new.CHANGE_NO = old.CHANGE_NO + 1;
end^

create procedure CUST_COMPARE_WIN2_SEL (M_ID varchar(17))
returns (ID varchar(17), MEMBER_ID varchar(17), MAKE_DATE date, COMPARE_NAME varchar(30), CHANGE_NO integer)
as
begin
  for select ID, MEMBER_ID, MAKE_DATE, COMPARE_NAME, CHANGE_NO from CUST_COMPARE_WIN2
      where MEMBER_ID = :M_ID order by ID
      into :ID, :MEMBER_ID, :MAKE_DATE, :COMPARE_NAME, :CHANGE_NO do
    suspend;
end^

create procedure CUST_COMPARE_WIN2_INS (ID varchar(17), MEMBER_ID varchar(17), MAKE_DATE date,
                                        COMPARE_NAME varchar(30))
as
begin
  insert into CUST_COMPARE_WIN2 (ID, MEMBER_ID, MAKE_DATE, COMPARE_NAME)
  values (:ID, :MEMBER_ID, :MAKE_DATE, :COMPARE_NAME);
end^

create procedure CUST_COMPARE_WIN2_UPD (ID varchar(17), COMPARE_NAME varchar(30), CHANGE_NO integer)
as
begin
  update CUST_COMPARE_WIN2 set COMPARE_NAME = :COMPARE_NAME, CHANGE_NO = CHANGE_NO + 1
  where ID = :ID and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from CUST_COMPARE_WIN2 where ID = :ID)) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

create procedure CUST_COMPARE_WIN2_DEL (ID varchar(17))
as
begin
  delete from CUST_COMPARE_WIN2 where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create procedure CUST_COMPARE_WIN2_IMAGE_INS (COMPARE_ID varchar(17), COMPARE_IMAGE blob sub_type 0)
as
begin
  insert into CUST_COMPARE_WIN2_IMAGE (COMPARE_ID, COMPARE_IMAGE) values (:COMPARE_ID, :COMPARE_IMAGE);
end^

-- A set saved before its canvas row existed gets one.
create procedure CUST_COMPARE_WIN2_IMAGE_UPD (COMPARE_ID varchar(17), COMPARE_IMAGE blob sub_type 0)
as
begin
  update or insert into CUST_COMPARE_WIN2_IMAGE (COMPARE_ID, COMPARE_IMAGE)
  values (:COMPARE_ID, :COMPARE_IMAGE) matching (COMPARE_ID);
end^

create procedure CUST_COMPARE_WIN2_IMAGE_SEL (C_ID varchar(17))
returns (COMPARE_IMAGE blob sub_type 0)
as
begin
  for select COMPARE_IMAGE from CUST_COMPARE_WIN2_IMAGE where COMPARE_ID = :C_ID into :COMPARE_IMAGE do
    suspend;
end^

create procedure CUST_COMPARE_WIN2_IMAGE_DEL (COMPARE_ID varchar(17))
as
begin
  delete from CUST_COMPARE_WIN2_IMAGE where COMPARE_ID = :COMPARE_ID;
end^

set term ; ^

grant execute on procedure CUST_COMPARE_WIN2_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUST_COMPARE_WIN2_INS to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUST_COMPARE_WIN2_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUST_COMPARE_WIN2_DEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUST_COMPARE_WIN2_IMAGE_INS to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUST_COMPARE_WIN2_IMAGE_UPD to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUST_COMPARE_WIN2_IMAGE_SEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CUST_COMPARE_WIN2_IMAGE_DEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
-- The layer window runs its own statements on these two tables.
grant select, insert, update, delete on CUST_COMPARE_LAYER to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant select, insert, update, delete on CUST_COMPARE_LAYER_IMAGE to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
