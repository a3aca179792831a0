-- A write that finds nothing to change says so: the row was deleted at another workstation.
-- Signing out runs through a procedure, since the roles may not read LOGIN_USERS.
alter exception E_ROW_MISSING '다른 자리에서 삭제된 자료입니다.';

set term ^ ;

-- Removes the sign-in entry of an account; an account may remove only its own.
create or alter procedure LOGIN_USERS_DEL (USER_ID varchar(17))
as
begin
  if (CURRENT_USER <> 'SYSDBA' and
      exists(select 1 from USER_ACCOUNT where ID = :USER_ID and LOGIN_ID <> CURRENT_USER)) then
    exception E_USER_RIGHT;
  delete from LOGIN_USERS where USER_ID = :USER_ID;
end^

-- Only an administrator of this company changes accounts, never the own account, and
-- never so that the company is left without an administrator. NEW_KIND null: delete.
create or alter procedure COMPANY_CHECK_MANAGE (LOGIN_ID varchar(31), NEW_KIND integer)
as
declare variable TARGET_KIND integer;
begin
  execute procedure KX_REQUIRE_ADMIN;
  if (not exists(select 1 from USER_ACCOUNT where LOGIN_ID = :LOGIN_ID)) then
    exception E_ROW_MISSING;
  execute procedure KX_KIND_OF :LOGIN_ID returning_values :TARGET_KIND;
  if (coalesce(TARGET_KIND, 0) > 0 and coalesce(NEW_KIND, 0) = 0 and
      not exists(select 1 from USER_ACCOUNT a where a.LOGIN_ID <> :LOGIN_ID and exists(
        select 1 from RDB$USER_PRIVILEGES p where p.RDB$USER = a.LOGIN_ID and p.RDB$PRIVILEGE = 'M'
          and p.RDB$USER_TYPE = 8 and p.RDB$RELATION_NAME in ('KX_ADMIN', 'KX_ITEM_ADMIN')))) then
    exception E_LAST_ADMIN;
  if (LOGIN_ID = CURRENT_USER) then
    exception E_OWN_ACCOUNT;
end^

create or alter procedure COMPANY_DEL (OLD_LOGIN_ID varchar(31))
as
begin
  OLD_LOGIN_ID = upper(OLD_LOGIN_ID);
  execute procedure COMPANY_CHECK_MANAGE :OLD_LOGIN_ID, null;
  execute procedure KX_SET_ROLE :OLD_LOGIN_ID, null;
  delete from USER_ACCOUNT where LOGIN_ID = :OLD_LOGIN_ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- The own account only. The password is Firebird's (ALTER CURRENT USER); the login id is
-- the Firebird user name and cannot change.
create or alter procedure COMPANY_UPD (ID varchar(17), USER_NAME varchar(10), LOGIN_ID varchar(31),
                                       LOGIN_PASS varchar(200), LOGIN_PASS2 varchar(200), REG_DATE date,
                                       REMARK varchar(50), EMAIL varchar(50), COMP_NAME varchar(50))
as
begin
  if (not exists(select 1 from USER_ACCOUNT where ID = :ID)) then
    exception E_ROW_MISSING;
  if (not exists(select 1 from USER_ACCOUNT where ID = :ID and LOGIN_ID = CURRENT_USER)) then
    exception E_USER_RIGHT;
  if (upper(LOGIN_ID) is distinct from CURRENT_USER) then
    exception E_LOGIN_ID_FIXED;
  update USER_ACCOUNT set USER_NAME = :USER_NAME, REG_DATE = :REG_DATE, REMARK = :REMARK,
      EMAIL = :EMAIL, COMP_NAME = :COMP_NAME
    where ID = :ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

-- A finding's prescription is rebuilt from its exercises; a finding deleted meanwhile is an error.
create or alter procedure NSTATIC_RESULT_PRACTICE_DEL (RESULT_ID integer)
as
begin
  if (not exists(select 1 from NSTATIC_CHECK_RESULT where ID = :RESULT_ID)) then
    exception E_ROW_MISSING;
  delete from NSTATIC_RESULT_PRACTICE where RESULT_ID = :RESULT_ID;
end^

set term ; ^

grant execute on procedure LOGIN_USERS_DEL to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
