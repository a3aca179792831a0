-- The account procedures decide from the account that logged in on this connection, never
-- from an id the caller passes; the last administrator of a company and one's own account
-- are out of reach of the kind switch and the delete; unknown login ids get stable,
-- random-looking hash settings so that they cannot be told from real ones.

create exception E_LAST_ADMIN '회사의 마지막 관리자는 권한을 바꾸거나 삭제할 수 없습니다.';
create exception E_OWN_ACCOUNT '자기 계정의 권한은 바꾸거나 삭제할 수 없습니다.';
create exception E_USER_KIND '사용권한은 0(사용자), 1(관리자), 2(시스템) 중 하나입니다.';

-- Made-up hash settings handed out for ids without an account, drawn once per id.
create table LOGIN_DECOY (
  LOGIN_ID varchar(20) not null primary key,
  SETTINGS varchar(200) not null
);

drop procedure COMPANY_KIND_UPD;
drop procedure COMPANY_DEL;
drop procedure COMPANY_CHECK_RIGHT;

set term ^ ;

create or alter procedure SP_LOGIN_SALT (LOGINID varchar(20))
returns (SETTINGS varchar(200))
as
declare variable SALT varchar(32) = '';
begin
  SETTINGS = null;
  select first 1 substring(LOGIN_PASS from 1 for char_length(LOGIN_PASS) - 65)
    from COMPANY where LOGIN_ID = :LOGINID and LOGIN_PASS starting with 'argon2id$'
    into :SETTINGS;
  if (SETTINGS is null) then
    select SETTINGS from LOGIN_DECOY where LOGIN_ID = :LOGINID into :SETTINGS;
  if (SETTINGS is null) then
  begin
    while (char_length(SALT) < 32) do
      SALT = SALT || substring('0123456789abcdef' from cast(floor(rand() * 16) as integer) + 1 for 1);
    SETTINGS = 'argon2id$2$65536$' || SALT;
    insert into LOGIN_DECOY (LOGIN_ID, SETTINGS) values (:LOGINID, :SETTINGS);
  end
  suspend;
end^

-- A match binds the account to this connection: the account procedures act for it alone.
create or alter procedure SP_CHECK_LOGIN_USER (LOGINID varchar(20), LOGINPASS varchar(200))
returns (USER_ID varchar(17), COMP_ID varchar(17), USER_NAME varchar(10), LOGIN_ID varchar(10),
         LOGIN_PASS varchar(10), USER_KIND integer)
as
declare variable DONE integer;
begin
  DONE = rdb$set_context('USER_SESSION', 'KX_USER_ID', null);
  for select ID, COMP_ID, USER_NAME, LOGIN_ID, USER_KIND from COMPANY
      where LOGIN_ID = :LOGINID and LOGIN_PASS = :LOGINPASS and char_length(:LOGINPASS) > 0
      into :USER_ID, :COMP_ID, :USER_NAME, :LOGIN_ID, :USER_KIND do
  begin
    DONE = rdb$set_context('USER_SESSION', 'KX_USER_ID', :USER_ID);
    LOGIN_PASS = '';
    suspend;
  end
end^

-- The account logged in on this connection; all nulls when none.
create procedure COMPANY_SESSION_USER
returns (ID varchar(17), COMP_ID varchar(17), USER_KIND integer)
as
begin
  ID = rdb$get_context('USER_SESSION', 'KX_USER_ID');
  select COMP_ID, USER_KIND from COMPANY where ID = :ID into :COMP_ID, :USER_KIND;
end^

-- The logged-in account when it administers its company; E_USER_RIGHT otherwise.
create procedure COMPANY_SESSION_ADMIN
returns (ID varchar(17), COMP_ID varchar(17))
as
declare variable USER_KIND integer;
begin
  execute procedure COMPANY_SESSION_USER returning_values :ID, :COMP_ID, :USER_KIND;
  if (USER_KIND is null or USER_KIND = 0) then
    exception E_USER_RIGHT;
end^

-- Only an administrator changes accounts, only of the own company, never the own account,
-- and never so that the company is left without an administrator. NEW_KIND null: delete.
create procedure COMPANY_CHECK_MANAGE (LOGIN_ID varchar(10), NEW_KIND integer)
as
declare variable ACTOR_ID varchar(17);
declare variable ACTOR_COMP varchar(17);
declare variable TARGET_ID varchar(17);
declare variable TARGET_KIND integer;
begin
  execute procedure COMPANY_SESSION_ADMIN returning_values :ACTOR_ID, :ACTOR_COMP;
  select ID, USER_KIND from COMPANY where LOGIN_ID = :LOGIN_ID and COMP_ID = :ACTOR_COMP
    into :TARGET_ID, :TARGET_KIND;
  if (TARGET_ID is null) then
    exception E_USER_RIGHT;
  if (TARGET_KIND > 0 and coalesce(NEW_KIND, 0) = 0 and
      not exists(select 1 from COMPANY where COMP_ID = :ACTOR_COMP and USER_KIND > 0 and ID <> :TARGET_ID)) then
    exception E_LAST_ADMIN;
  if (TARGET_ID = ACTOR_ID) then
    exception E_OWN_ACCOUNT;
end^

create procedure COMPANY_KIND_UPD (LOGIN_ID varchar(10), USER_KIND integer)
as
begin
  if (USER_KIND is null or USER_KIND not in (0, 1, 2)) then
    exception E_USER_KIND;
  execute procedure COMPANY_CHECK_MANAGE :LOGIN_ID, :USER_KIND;
  update COMPANY set USER_KIND = :USER_KIND where LOGIN_ID = :LOGIN_ID;
end^

create procedure COMPANY_DEL (OLD_LOGIN_ID varchar(10))
as
begin
  execute procedure COMPANY_CHECK_MANAGE :OLD_LOGIN_ID, null;
  delete from COMPANY where LOGIN_ID = :OLD_LOGIN_ID;
end^

-- The accounts of the logged-in administrator's company.
create or alter procedure COMPANY_USERS_SEL (COMP_ID varchar(17))
returns (ID varchar(17), USER_NAME varchar(10), LOGIN_ID varchar(10), USER_KIND integer,
         EMAIL varchar(50), REG_DATE date)
as
declare variable ACTOR_ID varchar(17);
declare variable ACTOR_COMP varchar(17);
begin
  execute procedure COMPANY_SESSION_ADMIN returning_values :ACTOR_ID, :ACTOR_COMP;
  for select ID, USER_NAME, LOGIN_ID, USER_KIND, EMAIL, REG_DATE from COMPANY
      where COMP_ID = :ACTOR_COMP order by ID
      into :ID, :USER_NAME, :LOGIN_ID, :USER_KIND, :EMAIL, :REG_DATE do
    suspend;
end^

-- Only the logged-in account's own row.
create or alter procedure COMPANY_SEL (ID varchar(17))
returns (USER_NAME varchar(10), LOGIN_ID varchar(10), LOGIN_PASS varchar(10), LOGIN_PASS2 varchar(10),
         REG_DATE date, REMARK varchar(50), EMAIL varchar(50), COMP_NAME varchar(50))
as
begin
  for select USER_NAME, LOGIN_ID, REG_DATE, REMARK, EMAIL, COMP_NAME from COMPANY
      where ID = :ID and ID = rdb$get_context('USER_SESSION', 'KX_USER_ID')
      into :USER_NAME, :LOGIN_ID, :REG_DATE, :REMARK, :EMAIL, :COMP_NAME do
  begin
    LOGIN_PASS = '';
    LOGIN_PASS2 = '';
    suspend;
  end
end^

-- LOGIN_PASS carries a new hash; an empty one keeps the stored hash. Only the own account.
create or alter procedure COMPANY_UPD (ID varchar(17), USER_NAME varchar(10), LOGIN_ID varchar(10),
                              LOGIN_PASS varchar(200), LOGIN_PASS2 varchar(200), REG_DATE date,
                              REMARK varchar(50), EMAIL varchar(50), COMP_NAME varchar(50))
as
begin
  if (ID is distinct from rdb$get_context('USER_SESSION', 'KX_USER_ID')) then
    exception E_USER_RIGHT;
  update COMPANY set USER_NAME = :USER_NAME, LOGIN_ID = :LOGIN_ID,
      LOGIN_PASS = coalesce(nullif(:LOGIN_PASS, ''), LOGIN_PASS),
      REG_DATE = :REG_DATE, REMARK = :REMARK, EMAIL = :EMAIL, COMP_NAME = :COMP_NAME
    where ID = :ID;
end^

set term ; ^
