-- Company database: members, shootings, pictures, centres and the small shared lists.
create table SCHEMA_VERSION (
  VERSION integer not null primary key,
  APPLIED_AT timestamp
);

create table CUSTOMER (
  UID varchar(40) not null primary key,
  CNAME varchar(20),
  SEX varchar(2),
  CAGE varchar(3),
  CTEL varchar(50),
  CEMAIL varchar(50),
  CBIGO varchar(255),
  REG_DATE date,
  JOBKIND varchar(30),
  HOBBY varchar(30),
  HOW_TO_COME varchar(30),
  HOW_TO_COME_ETC varchar(30),
  PURPOSE varchar(30),
  PURPOSE_DESC varchar(255),
  PURPOSE_ETC varchar(30),
  BLOOD varchar(10),
  BLOOD_PRESSURE varchar(10),
  BODY_STATUS varchar(255),
  FOOD_KIND varchar(12),
  FOOD_HOW_MUCH varchar(10),
  FOOD_HOW_OFTEN varchar(10),
  COMPANY_ID varchar(17),
  IS_ACTIVE integer,
  PHOTO blob sub_type 0
);

create table PICTURE_DATA (
  UID varchar(17) not null primary key,
  CUST_UID varchar(17) not null,
  PICTURE_DATE date,
  PIC_CNT integer default 0,
  CHASU smallint default 0
);

create table CUSTOMER_IMAGE3 (
  ID varchar(17) not null primary key,
  CHECK_ID varchar(17) not null,
  CUST_UID varchar(17) not null,
  IMAGE_IDX integer,
  PICTURE_DATE timestamp,
  IMAGE_DATA blob sub_type 0,
  DRAW_DATA blob sub_type 0
);

create generator GEN_REGISTED_CENTER;
create table REGISTED_CENTER (
  ID integer not null primary key,
  C_NAME varchar(20)
);

create generator GEN_IMAGE_DESCRIPT_LIST;
create table IMAGE_DESCRIPT_LIST (
  ID integer not null primary key,
  DESCRIPTS varchar(20)
);

create generator GEN_VERSION_HISTORY;
create table VERSION_HISTORY (
  ID integer not null primary key,
  VERSIONS varchar(20),
  FILENAME varchar(100)
);

create table LOGIN_USERS (
  USER_ID varchar(17) not null,
  LOGIN_TIME timestamp default current_timestamp
);

set term ^ ;

create trigger REGISTED_CENTER_BI for REGISTED_CENTER active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_REGISTED_CENTER, 1);
end^

create trigger IMAGE_DESCRIPT_LIST_BI for IMAGE_DESCRIPT_LIST active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_IMAGE_DESCRIPT_LIST, 1);
end^

create trigger VERSION_HISTORY_BI for VERSION_HISTORY active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_VERSION_HISTORY, 1);
end^

create trigger CUSTOMER_AIUD for CUSTOMER active after insert or update or delete position 0 as
begin
  post_event 'CUSTOMER_AIUD_event';
end^

create procedure CUSTOMER_INS (UID varchar(40), CNAME varchar(20), SEX varchar(2), CAGE varchar(3),
    CTEL varchar(50), CEMAIL varchar(50), CBIGO varchar(255), REG_DATE date, JOBKIND varchar(30),
    HOBBY varchar(30), HOW_TO_COME varchar(30), PURPOSE varchar(30), BLOOD varchar(10),
    BLOOD_PRESSURE varchar(10), BODY_STATUS varchar(255), FOOD_KIND varchar(12),
    FOOD_HOW_MUCH varchar(10), FOOD_HOW_OFTEN varchar(10), COMPANY_ID varchar(17),
    HOW_TO_COME_ETC varchar(30), PURPOSE_ETC varchar(30), PURPOSE_DESC varchar(255), IS_ACTIVE integer)
as
begin
  insert into CUSTOMER (UID, CNAME, SEX, CAGE, CTEL, CEMAIL, CBIGO, REG_DATE, JOBKIND, HOBBY,
      HOW_TO_COME, PURPOSE, BLOOD, BLOOD_PRESSURE, BODY_STATUS, FOOD_KIND, FOOD_HOW_MUCH,
      FOOD_HOW_OFTEN, COMPANY_ID, HOW_TO_COME_ETC, PURPOSE_ETC, PURPOSE_DESC, IS_ACTIVE)
  values (:UID, :CNAME, :SEX, :CAGE, :CTEL, :CEMAIL, :CBIGO, :REG_DATE, :JOBKIND, :HOBBY,
      :HOW_TO_COME, :PURPOSE, :BLOOD, :BLOOD_PRESSURE, :BODY_STATUS, :FOOD_KIND, :FOOD_HOW_MUCH,
      :FOOD_HOW_OFTEN, :COMPANY_ID, :HOW_TO_COME_ETC, :PURPOSE_ETC, :PURPOSE_DESC, :IS_ACTIVE);
end^

-- Newest last: the capture window moves to the last row after inserting a shooting.
create procedure PICTURE_DATA_SEL (C_UID varchar(17))
returns (UID varchar(17), CUST_UID varchar(17), PICTURE_DATE date, PIC_CNT integer, CHASU smallint)
as
begin
  for select UID, CUST_UID, PICTURE_DATE, PIC_CNT, CHASU from PICTURE_DATA
      where CUST_UID = :C_UID order by UID
      into :UID, :CUST_UID, :PICTURE_DATE, :PIC_CNT, :CHASU do
    suspend;
end^

create procedure PICTURE_DATA_INS (UID varchar(17), CUST_UID varchar(17), PICTURE_DATE date,
                                   PIC_CNT integer, CHASU smallint)
as
begin
  insert into PICTURE_DATA (UID, CUST_UID, PICTURE_DATE, PIC_CNT, CHASU)
  values (:UID, :CUST_UID, :PICTURE_DATE, :PIC_CNT, :CHASU);
end^

create procedure PICTURE_DATA_DEL (UID varchar(17))
as
begin
  delete from PICTURE_DATA where UID = :UID;
end^

create procedure PICTURE_DATA_UPD_COUNT (UID varchar(17), PIC_CNT integer)
as
begin
  update PICTURE_DATA set PIC_CNT = :PIC_CNT where UID = :UID;
end^

create procedure CUSTOMER_IMAGE3_SEL (CHK_ID varchar(17))
returns (ID varchar(17), CHECK_ID varchar(17), CUST_UID varchar(17), IMAGE_IDX integer,
         PICTURE_DATE timestamp, IMAGE_DATA blob sub_type 0, DRAW_DATA blob sub_type 0)
as
begin
  for select ID, CHECK_ID, CUST_UID, IMAGE_IDX, PICTURE_DATE, IMAGE_DATA, DRAW_DATA
      from CUSTOMER_IMAGE3 where CHECK_ID = :CHK_ID order by IMAGE_IDX, ID
      into :ID, :CHECK_ID, :CUST_UID, :IMAGE_IDX, :PICTURE_DATE, :IMAGE_DATA, :DRAW_DATA do
    suspend;
end^

create procedure CUSTOMER_IMAGE3_SEL_CUSTID (UID varchar(17))
returns (ID varchar(17), CHECK_ID varchar(17), CUST_UID varchar(17), IMAGE_IDX integer,
         PICTURE_DATE timestamp, IMAGE_DATA blob sub_type 0, DRAW_DATA blob sub_type 0)
as
begin
  for select ID, CHECK_ID, CUST_UID, IMAGE_IDX, PICTURE_DATE, IMAGE_DATA, DRAW_DATA
      from CUSTOMER_IMAGE3 where CUST_UID = :UID order by IMAGE_IDX, ID
      into :ID, :CHECK_ID, :CUST_UID, :IMAGE_IDX, :PICTURE_DATE, :IMAGE_DATA, :DRAW_DATA do
    suspend;
end^

-- The member's pictures without their blobs: the cache fetches a shooting's blobs only
-- when that shooting is shown.
create procedure CUSTOMER_IMAGE3_SEL_CUSTID_HEAD (UID varchar(17))
returns (ID varchar(17), CHECK_ID varchar(17), CUST_UID varchar(17), IMAGE_IDX integer,
         PICTURE_DATE timestamp)
as
begin
  for select ID, CHECK_ID, CUST_UID, IMAGE_IDX, PICTURE_DATE
      from CUSTOMER_IMAGE3 where CUST_UID = :UID order by IMAGE_IDX, ID
      into :ID, :CHECK_ID, :CUST_UID, :IMAGE_IDX, :PICTURE_DATE do
    suspend;
end^

create procedure CUSTOMER_IMAGE3_SEL_UID (UID varchar(17))
returns (ID varchar(17), CHECK_ID varchar(17), CUST_UID varchar(17), IMAGE_IDX integer,
         PICTURE_DATE timestamp, IMAGE_DATA blob sub_type 0, DRAW_DATA blob sub_type 0)
as
begin
  for select ID, CHECK_ID, CUST_UID, IMAGE_IDX, PICTURE_DATE, IMAGE_DATA, DRAW_DATA
      from CUSTOMER_IMAGE3 where ID = :UID
      into :ID, :CHECK_ID, :CUST_UID, :IMAGE_IDX, :PICTURE_DATE, :IMAGE_DATA, :DRAW_DATA do
    suspend;
end^

create procedure CUSTOMER_IMAGE3_INS (ID varchar(17), CHECK_ID varchar(17), CUST_UID varchar(17),
    IMAGE_IDX integer, PICTURE_DATE timestamp, IMAGE_DATA blob sub_type 0, DRAW_DATA blob sub_type 0)
as
begin
  insert into CUSTOMER_IMAGE3 (ID, CHECK_ID, CUST_UID, IMAGE_IDX, PICTURE_DATE, IMAGE_DATA, DRAW_DATA)
  values (:ID, :CHECK_ID, :CUST_UID, :IMAGE_IDX, :PICTURE_DATE, :IMAGE_DATA, :DRAW_DATA);
end^

create procedure CUSTOMER_IMAGE3_DEL (ID varchar(17))
as
begin
  delete from CUSTOMER_IMAGE3 where ID = :ID;
end^

create procedure NCUSTOMER_DRAW_SEL (CHK_ID varchar(17))
returns (DRAW_DATA blob sub_type 0)
as
begin
  for select DRAW_DATA from CUSTOMER_IMAGE3 where ID = :CHK_ID into :DRAW_DATA do
    suspend;
end^

create procedure NCUSTOMER_DRAW_UPD (ID varchar(17), DRAW_DATA blob sub_type 0)
as
begin
  update CUSTOMER_IMAGE3 set DRAW_DATA = :DRAW_DATA where ID = :ID;
end^

set term ; ^
