-- Server mode's rights. Every account is a Firebird user; its kind is the role granted to
-- it in its own company's database: KX_USER (0), KX_ADMIN (1), KX_ITEM_ADMIN (2). Roles
-- hold EXECUTE on procedures and the table rights of the windows' own statements, nothing
-- else. Role grants are made only by the company's grantor account (its password is kept
-- in this database, readable by KX_SET_ROLE alone), because Firebird lets only the
-- grantor revoke a grant; administrators reach it only through the checked procedures
-- below, which decide from CURRENT_USER.

create role KX_USER;
create role KX_ADMIN;
create role KX_ITEM_ADMIN;

create exception E_USER_RIGHT '사용자 관리 권한이 없습니다.';
create exception E_LAST_ADMIN '회사의 마지막 관리자는 권한을 바꾸거나 삭제할 수 없습니다.';
create exception E_OWN_ACCOUNT '자기 계정의 권한은 바꾸거나 삭제할 수 없습니다.';
create exception E_USER_KIND '사용권한은 0(사용자), 1(관리자), 2(시스템) 중 하나입니다.';
create exception E_LOGIN_ID_FIXED '서버 모드에서는 로그인 ID를 바꿀 수 없습니다.';

-- One row per account of this company; LOGIN_ID is the Firebird user name (upper case).
create table USER_ACCOUNT (
  ID varchar(17) not null primary key,
  LOGIN_ID varchar(31) not null,
  USER_NAME varchar(10),
  REG_DATE date,
  REMARK varchar(50),
  EMAIL varchar(50),
  COMP_NAME varchar(50),
  constraint UQ_USER_ACCOUNT_LOGIN unique (LOGIN_ID)
);

create table KX_GRANTOR (
  USER_NAME varchar(31) not null primary key,
  PASSWD varchar(64) not null
);

set term ^ ;

-- The kind a user's role grants in this database; null when the user holds none.
create procedure KX_KIND_OF (LOGIN_ID varchar(31))
returns (USER_KIND integer)
as
begin
  select max(case RDB$RELATION_NAME when 'KX_ITEM_ADMIN' then 2 when 'KX_ADMIN' then 1
                                    when 'KX_USER' then 0 end)
    from RDB$USER_PRIVILEGES
    where RDB$USER = :LOGIN_ID and RDB$PRIVILEGE = 'M' and RDB$USER_TYPE = 8
    into :USER_KIND;
end^

-- E_USER_RIGHT unless the connected user administers this company.
create procedure KX_REQUIRE_ADMIN
as
declare variable USER_KIND integer;
begin
  execute procedure KX_KIND_OF CURRENT_USER returning_values :USER_KIND;
  if (USER_KIND is null or USER_KIND = 0) then
    exception E_USER_RIGHT;
end^

-- Revokes every account role of a user and grants the one of USER_KIND (none when null),
-- as the company's grantor.
create procedure KX_SET_ROLE (LOGIN_ID varchar(31), USER_KIND integer)
as
declare variable GRANTOR varchar(31);
declare variable PASSWD varchar(64);
declare variable TARGET varchar(70);
declare variable DB varchar(255);
declare variable ROLE_NAME varchar(31);
begin
  select first 1 USER_NAME, PASSWD from KX_GRANTOR into :GRANTOR, :PASSWD;
  if (GRANTOR is null) then
    exception E_USER_RIGHT;
  TARGET = '"' || replace(LOGIN_ID, '"', '""') || '"';
  DB = rdb$get_context('SYSTEM', 'DB_NAME');
  for select trim(RDB$RELATION_NAME) from RDB$USER_PRIVILEGES
      where RDB$USER = :LOGIN_ID and RDB$PRIVILEGE = 'M' and RDB$USER_TYPE = 8 and RDB$GRANTOR = :GRANTOR
        and RDB$RELATION_NAME in ('KX_USER', 'KX_ADMIN', 'KX_ITEM_ADMIN')
      into :ROLE_NAME do
    execute statement 'revoke ' || ROLE_NAME || ' from ' || TARGET
      on external DB as user GRANTOR password PASSWD;
  if (USER_KIND is not null) then
    execute statement 'grant ' || case USER_KIND when 2 then 'KX_ITEM_ADMIN' when 1 then 'KX_ADMIN'
                                                  else 'KX_USER' end || ' to ' || TARGET
      on external DB as user GRANTOR password PASSWD;
end^

-- The logged-in user's account; no row for a user without an account role here.
create procedure SP_CHECK_LOGIN_USER
returns (USER_ID varchar(17), COMP_ID varchar(17), USER_NAME varchar(10), LOGIN_ID varchar(31),
         LOGIN_PASS varchar(10), USER_KIND integer)
as
begin
  execute procedure KX_KIND_OF CURRENT_USER returning_values :USER_KIND;
  if (USER_KIND is null) then
    exit;
  for select ID, USER_NAME, LOGIN_ID from USER_ACCOUNT where LOGIN_ID = CURRENT_USER
      into :USER_ID, :USER_NAME, :LOGIN_ID do
  begin
    LOGIN_PASS = '';
    suspend;
  end
end^

create procedure COMPANY_SEL (ID varchar(17))
returns (USER_NAME varchar(10), LOGIN_ID varchar(31), LOGIN_PASS varchar(10), LOGIN_PASS2 varchar(10),
         REG_DATE date, REMARK varchar(50), EMAIL varchar(50), COMP_NAME varchar(50))
as
begin
  for select USER_NAME, LOGIN_ID, REG_DATE, REMARK, EMAIL, COMP_NAME from USER_ACCOUNT
      where ID = :ID and LOGIN_ID = CURRENT_USER
      into :USER_NAME, :LOGIN_ID, :REG_DATE, :REMARK, :EMAIL, :COMP_NAME do
  begin
    LOGIN_PASS = '';
    LOGIN_PASS2 = '';
    suspend;
  end
end^

-- The own account only. The password is Firebird's (ALTER CURRENT USER); the login id is
-- the Firebird user name and cannot change.
create procedure COMPANY_UPD (ID varchar(17), USER_NAME varchar(10), LOGIN_ID varchar(31),
                              LOGIN_PASS varchar(200), LOGIN_PASS2 varchar(200), REG_DATE date,
                              REMARK varchar(50), EMAIL varchar(50), COMP_NAME varchar(50))
as
begin
  if (not exists(select 1 from USER_ACCOUNT where ID = :ID and LOGIN_ID = CURRENT_USER)) then
    exception E_USER_RIGHT;
  if (upper(LOGIN_ID) is distinct from CURRENT_USER) then
    exception E_LOGIN_ID_FIXED;
  update USER_ACCOUNT set USER_NAME = :USER_NAME, REG_DATE = :REG_DATE, REMARK = :REMARK,
      EMAIL = :EMAIL, COMP_NAME = :COMP_NAME
    where ID = :ID;
end^

-- Only an administrator of this company changes accounts, never the own account, and
-- never so that the company is left without an administrator. NEW_KIND null: delete.
create procedure COMPANY_CHECK_MANAGE (LOGIN_ID varchar(31), NEW_KIND integer)
as
declare variable TARGET_KIND integer;
begin
  execute procedure KX_REQUIRE_ADMIN;
  if (not exists(select 1 from USER_ACCOUNT where LOGIN_ID = :LOGIN_ID)) then
    exception E_USER_RIGHT;
  execute procedure KX_KIND_OF :LOGIN_ID returning_values :TARGET_KIND;
  if (coalesce(TARGET_KIND, 0) > 0 and coalesce(NEW_KIND, 0) = 0 and
      not exists(select 1 from USER_ACCOUNT a where a.LOGIN_ID <> :LOGIN_ID and exists(
        select 1 from RDB$USER_PRIVILEGES p where p.RDB$USER = a.LOGIN_ID and p.RDB$PRIVILEGE = 'M'
          and p.RDB$USER_TYPE = 8 and p.RDB$RELATION_NAME in ('KX_ADMIN', 'KX_ITEM_ADMIN')))) then
    exception E_LAST_ADMIN;
  if (LOGIN_ID = CURRENT_USER) then
    exception E_OWN_ACCOUNT;
end^

-- COMP_ID is kept for the callers' shape: this database is the company.
create procedure COMPANY_USERS_SEL (COMP_ID varchar(17))
returns (ID varchar(17), USER_NAME varchar(10), LOGIN_ID varchar(31), USER_KIND integer,
         EMAIL varchar(50), REG_DATE date)
as
begin
  execute procedure KX_REQUIRE_ADMIN;
  for select ID, USER_NAME, LOGIN_ID, EMAIL, REG_DATE from USER_ACCOUNT order by ID
      into :ID, :USER_NAME, :LOGIN_ID, :EMAIL, :REG_DATE do
  begin
    execute procedure KX_KIND_OF :LOGIN_ID returning_values :USER_KIND;
    if (USER_KIND is not null) then
      suspend;
  end
end^

create procedure COMPANY_KIND_UPD (LOGIN_ID varchar(31), USER_KIND integer)
as
begin
  if (USER_KIND is null or USER_KIND not in (0, 1, 2)) then
    exception E_USER_KIND;
  LOGIN_ID = upper(LOGIN_ID);
  execute procedure COMPANY_CHECK_MANAGE :LOGIN_ID, :USER_KIND;
  execute procedure KX_SET_ROLE :LOGIN_ID, :USER_KIND;
end^

-- The Firebird user stays on the server (only its administrator drops users); without a
-- role here it opens nothing.
create procedure COMPANY_DEL (OLD_LOGIN_ID varchar(31))
as
begin
  OLD_LOGIN_ID = upper(OLD_LOGIN_ID);
  execute procedure COMPANY_CHECK_MANAGE :OLD_LOGIN_ID, null;
  execute procedure KX_SET_ROLE :OLD_LOGIN_ID, null;
  delete from USER_ACCOUNT where LOGIN_ID = :OLD_LOGIN_ID;
end^

-- Every procedure so far is the members' and pictures' work of any account.
execute block as
declare variable NAME varchar(31);
begin
  for select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES
      where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$PROCEDURE_NAME not in
        ('KX_KIND_OF', 'KX_REQUIRE_ADMIN', 'KX_SET_ROLE', 'SP_CHECK_LOGIN_USER', 'COMPANY_CHECK_MANAGE',
         'COMPANY_USERS_SEL', 'COMPANY_KIND_UPD', 'COMPANY_DEL')
      into :NAME do
    execute statement 'grant execute on procedure ' || NAME || ' to KX_USER, KX_ADMIN, KX_ITEM_ADMIN';
end^

set term ; ^

grant execute on procedure SP_CHECK_LOGIN_USER to public;
grant execute on procedure COMPANY_USERS_SEL to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure COMPANY_KIND_UPD to KX_ADMIN, KX_ITEM_ADMIN;
grant execute on procedure COMPANY_DEL to KX_ADMIN, KX_ITEM_ADMIN;

-- The windows' own statements (centres, descriptions, update check, sign-out, member photo).
grant select on SCHEMA_VERSION to public;
grant select, insert, update, delete on REGISTED_CENTER to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant select on IMAGE_DESCRIPT_LIST to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant select on VERSION_HISTORY to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant insert, delete on LOGIN_USERS to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant select, update (PHOTO) on CUSTOMER to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
