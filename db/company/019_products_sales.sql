-- Products, product sales with their cash-book postings, and the reads of the daily summary.
--
-- Rules of this server that the windows rely on:
-- * Products 1 to 3 are reserved: they can be sold but neither renamed nor deleted.
-- * A product that has been sold cannot be deleted, so no sale loses its product.
-- * A sale's cash-book entries are the account-3 entries carrying its ID; the client writes
--   the sale and its entry in one transaction.
-- * The daily summary's attendance rows carry the member's centre.

create exception E_PRODUCT_RESERVED '선택한 항목은 삭제할 수 없습니다.';
create exception E_PRODUCT_SOLD '판매 기록이 있는 상품은 삭제할 수 없습니다.';

create generator GEN_PRODUCTS;
create table PRODUCTS (
  ID integer not null primary key,
  PRODUCT_NAME varchar(30) not null,
  PRODUCTS_BIGO varchar(50)
);
insert into PRODUCTS (ID, PRODUCT_NAME, PRODUCTS_BIGO) values (1, '락커사용료', '기본 상품');
insert into PRODUCTS (ID, PRODUCT_NAME, PRODUCTS_BIGO) values (2, '운동복대여', '기본 상품');
insert into PRODUCTS (ID, PRODUCT_NAME, PRODUCTS_BIGO) values (3, '기타판매', '기본 상품');
set generator GEN_PRODUCTS to 3;

create table PRODUCT_SALE (
  ID varchar(17) not null primary key,
  S_DATE date not null,
  ITEM_ID integer not null references PRODUCTS (ID),
  S_DESC varchar(125),
  S_QTY double precision default 0 not null,
  Q_PRICE double precision default 0 not null,
  T_PRICE double precision default 0 not null,
  PAY_WAY smallint default 1 not null,
  PAYED double precision default 0 not null,
  CENTER_ID integer,
  CHANGE_NO integer default 0 not null
);
create index IX_PRODUCT_SALE_S_DATE on PRODUCT_SALE (S_DATE);

set term ^ ;

create trigger PRODUCTS_BI for PRODUCTS active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_PRODUCTS, 1);
end^

-- Guards the reserved products whichever statement touches them.
create trigger PRODUCTS_BUD for PRODUCTS active before update or delete position 0 as
begin
  if (old.ID between 1 and 3) then exception E_PRODUCT_RESERVED;
end^

create trigger PRODUCT_SALE_AIUD for PRODUCT_SALE active after insert or update or delete position 0 as
begin
  post_event 'PRODUCT_SALE_AIUD0';
end^

-- Products ------------------------------------------------------------------------------

create procedure PRODUCTS_SEL
returns (ID integer, PRODUCT_NAME varchar(30), PRODUCTS_BIGO varchar(50))
as
begin
  for select ID, PRODUCT_NAME, PRODUCTS_BIGO from PRODUCTS order by ID
      into :ID, :PRODUCT_NAME, :PRODUCTS_BIGO do
    suspend;
end^

create procedure PRODUCTS_SEL_LOOK
returns (ID integer, PRODUCT_NAME varchar(30))
as
begin
  for select ID, PRODUCT_NAME from PRODUCTS order by ID into :ID, :PRODUCT_NAME do
    suspend;
end^

create procedure PRODUCTS_INS (PRODUCT_NAME varchar(30), PRODUCTS_BIGO varchar(50))
as
begin
  insert into PRODUCTS (PRODUCT_NAME, PRODUCTS_BIGO) values (:PRODUCT_NAME, :PRODUCTS_BIGO);
end^

create procedure PRODUCTS_UPD (ID integer, PRODUCT_NAME varchar(30), PRODUCTS_BIGO varchar(50))
as
begin
  update PRODUCTS set PRODUCT_NAME = :PRODUCT_NAME, PRODUCTS_BIGO = :PRODUCTS_BIGO where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create procedure PRODUCTS_DEL (ID integer)
as
begin
  if (ID between 1 and 3) then exception E_PRODUCT_RESERVED;
  if (exists(select 1 from PRODUCT_SALE where ITEM_ID = :ID)) then exception E_PRODUCT_SOLD;
  delete from PRODUCTS where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- Sales ---------------------------------------------------------------------------------

create procedure PRODUCT_SALE_SEL (START_DATE date, END_DATE date)
returns (ID varchar(17), S_DATE date, ITEM_ID integer, S_DESC varchar(125), S_QTY double precision,
         Q_PRICE double precision, T_PRICE double precision, PAY_WAY smallint, PAYED double precision,
         CENTER_ID integer)
as
begin
  for select ID, S_DATE, ITEM_ID, S_DESC, S_QTY, Q_PRICE, T_PRICE, PAY_WAY, PAYED, CENTER_ID
      from PRODUCT_SALE where S_DATE between :START_DATE and :END_DATE order by S_DATE, ID
      into :ID, :S_DATE, :ITEM_ID, :S_DESC, :S_QTY, :Q_PRICE, :T_PRICE, :PAY_WAY, :PAYED, :CENTER_ID do
    suspend;
end^

-- One sale as stored: what an edit starts from.
create procedure PRODUCT_SALE_SEL_ONE (ID varchar(17))
returns (S_DATE date, ITEM_ID integer, S_DESC varchar(125), S_QTY double precision, Q_PRICE double precision,
         T_PRICE double precision, PAY_WAY smallint, PAYED double precision, CENTER_ID integer,
         CHANGE_NO integer)
as
begin
  for select S_DATE, ITEM_ID, S_DESC, S_QTY, Q_PRICE, T_PRICE, PAY_WAY, PAYED, CENTER_ID, CHANGE_NO
      from PRODUCT_SALE where ID = :ID
      into :S_DATE, :ITEM_ID, :S_DESC, :S_QTY, :Q_PRICE, :T_PRICE, :PAY_WAY, :PAYED, :CENTER_ID, :CHANGE_NO do
    suspend;
end^

create procedure PRODUCT_SALE_INS (ID varchar(17), S_DATE date, ITEM_ID integer, S_DESC varchar(125),
    S_QTY double precision, Q_PRICE double precision, T_PRICE double precision, PAY_WAY smallint,
    PAYED double precision, CENTER_ID integer)
as
begin
  insert into PRODUCT_SALE (ID, S_DATE, ITEM_ID, S_DESC, S_QTY, Q_PRICE, T_PRICE, PAY_WAY, PAYED, CENTER_ID)
  values (:ID, :S_DATE, :ITEM_ID, :S_DESC, coalesce(:S_QTY, 0), coalesce(:Q_PRICE, 0), coalesce(:T_PRICE, 0),
      coalesce(:PAY_WAY, 1), coalesce(:PAYED, 0), :CENTER_ID);
end^

create procedure PRODUCT_SALE_UPD (ID varchar(17), S_DATE date, ITEM_ID integer, S_DESC varchar(125),
    S_QTY double precision, Q_PRICE double precision, T_PRICE double precision, PAY_WAY smallint,
    PAYED double precision, CENTER_ID integer, CHANGE_NO integer)
as
begin
  update PRODUCT_SALE set S_DATE = :S_DATE, ITEM_ID = :ITEM_ID, S_DESC = :S_DESC, S_QTY = coalesce(:S_QTY, 0),
      Q_PRICE = coalesce(:Q_PRICE, 0), T_PRICE = coalesce(:T_PRICE, 0), PAY_WAY = coalesce(:PAY_WAY, 1),
      PAYED = coalesce(:PAYED, 0), CENTER_ID = :CENTER_ID, CHANGE_NO = CHANGE_NO + 1
  where ID = :ID and CHANGE_NO = :CHANGE_NO;
  if (row_count = 0) then
  begin
    if (exists(select 1 from PRODUCT_SALE where ID = :ID)) then exception E_ROW_CHANGED;
    exception E_ROW_MISSING;
  end
end^

create procedure PRODUCT_SALE_DEL (ID varchar(17))
as
begin
  delete from PRODUCT_SALE where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- Cash-book postings of sales -------------------------------------------------------------

create procedure GET_CASH_INOUT_SALEID (SALE_ID char(17))
returns (CASH_INOUT_ID char(17))
as
begin
  CASH_INOUT_ID = '';
  select first 1 ID from CASH_INOUT where PRODUCT_SALE_ID = trim(:SALE_ID) order by ID into :CASH_INOUT_ID;
  suspend;
end^

create procedure CASH_INOUT_UPD_BY_SALE (SALE_ID char(17), C_DATE date, CASH_IN double precision,
    CASH_OUT double precision, CENTER_ID integer)
as
begin
  update CASH_INOUT set C_DATE = :C_DATE, CASH_IN = coalesce(:CASH_IN, 0), CASH_OUT = coalesce(:CASH_OUT, 0),
      CENTER_ID = :CENTER_ID, CHANGE_NO = CHANGE_NO + 1
  where PRODUCT_SALE_ID = trim(:SALE_ID);
end^

create procedure CASH_INOUT_DEL_BY_SALE (SALE_ID char(17))
as
begin
  delete from CASH_INOUT where PRODUCT_SALE_ID = trim(:SALE_ID);
end^

-- Daily summary -------------------------------------------------------------------------

create procedure LESSON_ATTENDANCE_SELDATE (A_DATE date)
returns (ID varchar(17), ATT_DATE date, LEC_CODE varchar(17), IN_TIME varchar(5), L_NAME varchar(30),
         CNAME varchar(20), IS_ACTIVE integer)
as
begin
  for select a.ID, a.ATT_DATE, a.LEC_CODE, a.IN_TIME, l.L_NAME, c.CNAME, c.IS_ACTIVE
      from LESSON_ATTENDANCE a
      left join LESSON l on l.ID = a.LEC_CODE
      left join CUSTOMER c on c.UID = a.MEMBER_ID
      where a.ATT_DATE = :A_DATE order by a.IN_TIME, a.ID
      into :ID, :ATT_DATE, :LEC_CODE, :IN_TIME, :L_NAME, :CNAME, :IS_ACTIVE do
    suspend;
end^

create procedure CASH_INOUT_SELDATE (C_DATE date)
returns (ID char(17), K_CODE integer, C_DESC varchar(50), CASH_IN double precision, CASH_OUT double precision,
         LESSON_ID char(17), PRODUCT_SALE_ID char(17), CENTER_ID integer)
as
begin
  for select ID, K_CODE, C_DESC, CASH_IN, CASH_OUT, LESSON_ID, PRODUCT_SALE_ID, CENTER_ID
      from CASH_INOUT where C_DATE = :C_DATE order by ID
      into :ID, :K_CODE, :C_DESC, :CASH_IN, :CASH_OUT, :LESSON_ID, :PRODUCT_SALE_ID, :CENTER_ID do
    suspend;
end^

set term ; ^

-- Sales and the daily summary are the administrators' (the menu keeps them from ordinary users).
grant execute on procedure PRODUCTS_SEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure PRODUCTS_SEL_LOOK to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure PRODUCTS_INS to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure PRODUCTS_UPD to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure PRODUCTS_DEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure PRODUCT_SALE_SEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure PRODUCT_SALE_SEL_ONE to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure PRODUCT_SALE_INS to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure PRODUCT_SALE_UPD to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure PRODUCT_SALE_DEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure GET_CASH_INOUT_SALEID to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_UPD_BY_SALE to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_DEL_BY_SALE to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure LESSON_ATTENDANCE_SELDATE to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure CASH_INOUT_SELDATE to KX_ADMIN, KX_ITEM_ADMIN;
