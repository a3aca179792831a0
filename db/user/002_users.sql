-- User database: what the user-information and user-management windows need.

create exception E_USER_RIGHT '사용자 관리 권한이 없습니다.';

set term ^ ;

-- Duplicate check of a login id: a count only, so no account data leaves the server.
create procedure COMPANY_LOGIN_ID_CNT (LOGIN_ID varchar(10))
returns (CNT integer)
as
begin
  select count(*) from COMPANY where LOGIN_ID = :LOGIN_ID into :CNT;
  suspend;
end^

-- The accounts of one company, without their password hashes.
create procedure COMPANY_USERS_SEL (COMP_ID varchar(17))
returns (ID varchar(17), USER_NAME varchar(10), LOGIN_ID varchar(10), USER_KIND integer,
         EMAIL varchar(50), REG_DATE date)
as
begin
  for select ID, USER_NAME, LOGIN_ID, USER_KIND, EMAIL, REG_DATE from COMPANY
      where COMP_ID = :COMP_ID order by ID
      into :ID, :USER_NAME, :LOGIN_ID, :USER_KIND, :EMAIL, :REG_DATE do
    suspend;
end^

-- Only an administrator may change accounts, and only those of the own company.
create procedure COMPANY_CHECK_RIGHT (ACTOR_ID varchar(17), LOGIN_ID varchar(10))
as
declare variable ACTOR_COMP varchar(17);
declare variable ACTOR_KIND integer;
begin
  select COMP_ID, USER_KIND from COMPANY where ID = :ACTOR_ID into :ACTOR_COMP, :ACTOR_KIND;
  if (ACTOR_KIND is null or ACTOR_KIND = 0) then
    exception E_USER_RIGHT;
  if (exists(select 1 from COMPANY where LOGIN_ID = :LOGIN_ID and COMP_ID is distinct from :ACTOR_COMP)) then
    exception E_USER_RIGHT;
end^

create procedure COMPANY_KIND_UPD (ACTOR_ID varchar(17), LOGIN_ID varchar(10), USER_KIND integer)
as
begin
  execute procedure COMPANY_CHECK_RIGHT :ACTOR_ID, :LOGIN_ID;
  update COMPANY set USER_KIND = :USER_KIND where LOGIN_ID = :LOGIN_ID;
end^

create procedure COMPANY_DEL (ACTOR_ID varchar(17), OLD_LOGIN_ID varchar(10))
as
begin
  execute procedure COMPANY_CHECK_RIGHT :ACTOR_ID, :OLD_LOGIN_ID;
  delete from COMPANY where LOGIN_ID = :OLD_LOGIN_ID;
end^

set term ; ^
