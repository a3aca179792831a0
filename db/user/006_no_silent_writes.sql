-- A write that finds nothing to change says so: the account was deleted at another workstation.
create exception E_ROW_MISSING '다른 자리에서 삭제된 자료입니다.';
grant usage on exception E_ROW_MISSING to public;

set term ^ ;

create or alter procedure COMPANY_CHECK_MANAGE (LOGIN_ID varchar(10), NEW_KIND integer)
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
    exception E_ROW_MISSING;
  if (TARGET_KIND > 0 and coalesce(NEW_KIND, 0) = 0 and
      not exists(select 1 from COMPANY where COMP_ID = :ACTOR_COMP and USER_KIND > 0 and ID <> :TARGET_ID)) then
    exception E_LAST_ADMIN;
  if (TARGET_ID = ACTOR_ID) then
    exception E_OWN_ACCOUNT;
end^

create or alter procedure COMPANY_KIND_UPD (LOGIN_ID varchar(10), USER_KIND integer)
as
begin
  if (USER_KIND is null or USER_KIND not in (0, 1, 2)) then
    exception E_USER_KIND;
  execute procedure COMPANY_CHECK_MANAGE :LOGIN_ID, :USER_KIND;
  update COMPANY set USER_KIND = :USER_KIND where LOGIN_ID = :LOGIN_ID;
  if (row_count = 0) then exception E_ROW_MISSING;
end^

create or alter procedure COMPANY_DEL (OLD_LOGIN_ID varchar(10))
as
begin
  execute procedure COMPANY_CHECK_MANAGE :OLD_LOGIN_ID, null;
  delete from COMPANY where LOGIN_ID = :OLD_LOGIN_ID;
  if (row_count = 0) then exception E_ROW_MISSING;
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
  if (row_count = 0) then exception E_ROW_MISSING;
end^

set term ; ^
