-- The compare window's saved sets: up to four pictures of a member shown side by side.
-- The window reads and writes the table with its own statements, so the roles hold the
-- table rights those statements need. CHANGE_NO keeps two workstations from overwriting
-- each other's set unnoticed.
create table CUST_COMPARE_WIN (
  ID varchar(17) not null primary key,
  MEMBER_ID varchar(17),
  MAKE_DATE date,
  COMPARE_NAME varchar(30),
  COMPANY_ID varchar(17),
  IMAGE1_ID varchar(17) default '',
  IMAGE2_ID varchar(17) default '',
  IMAGE3_ID varchar(17) default '',
  IMAGE4_ID varchar(17) default '',
  IMAGE_DATE1 varchar(50),
  IMAGE_DATE2 varchar(50),
  IMAGE_DATE3 varchar(50),
  IMAGE_DATE4 varchar(50),
  CHANGE_NO integer default 0 not null
);
create index CUST_COMPARE_WIN_MEMBER on CUST_COMPARE_WIN (MEMBER_ID);

grant select, insert, update, delete on CUST_COMPARE_WIN to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
