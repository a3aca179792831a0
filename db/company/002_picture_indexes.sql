-- Lookups by member and by shooting, and the description phrases offered for pictures.
create index IX_CUSTOMER_IMAGE3_CUST on CUSTOMER_IMAGE3 (CUST_UID);
create index IX_CUSTOMER_IMAGE3_CHECK on CUSTOMER_IMAGE3 (CHECK_ID);
create index IX_PICTURE_DATA_CUST on PICTURE_DATA (CUST_UID);

insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('정면');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('후면');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('좌측면');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('우측면');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('전굴');
insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values ('후굴');
