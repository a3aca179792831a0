-- Updates: the login-time check reads one row, the newest version, and only when the user
-- chooses to install, the newest installer. Before, every version and every installer ever
-- published was fetched (four 40 MB installers made a 215 MB peak at each login).

set term ^ ;

create or alter procedure VERSION_MANAGER_SEL (PROGRAM_ID integer)
returns (ID integer, UPDATE_DATE date, CURRENT_VERSION varchar(20), UPDATE_MESSAGE varchar(255))
as
begin
  for select first 1 ID, UPDATE_DATE, CURRENT_VERSION, UPDATE_MESSAGE from VERSION_MANAGER
      where PROGRAM_ID = :PROGRAM_ID order by ID desc
      into :ID, :UPDATE_DATE, :CURRENT_VERSION, :UPDATE_MESSAGE do
    suspend;
end^

create or alter procedure UPDATE_FILE_SEL (FILE_ID varchar(17))
returns (ID integer, UPDATE_FILE blob sub_type 0, SIGNATURE blob sub_type 0)
as
begin
  for select first 1 ID, UPDATE_FILE, SIGNATURE from UPDATE_FILE where FILE_ID = :FILE_ID order by ID desc
      into :ID, :UPDATE_FILE, :SIGNATURE do
    suspend;
end^

set term ; ^

create descending index UPDATE_FILE_NEWEST on UPDATE_FILE (ID);
create descending index VERSION_MANAGER_NEWEST on VERSION_MANAGER (ID);

grant execute on procedure VERSION_MANAGER_SEL to public;
grant execute on procedure UPDATE_FILE_SEL to public;

-- An administrator adds a staff account to the own company (embedded mode; on a server the
-- Firebird user is made with the server administrator's password). Never a kind above the
-- administrator's own.
create exception E_LOGIN_TAKEN '이미 사용중인 로그인 ID입니다.';

set term ^ ;

create or alter procedure COMPANY_INS (ID varchar(17), USER_NAME varchar(10), LOGIN_ID varchar(10),
                                       LOGIN_PASS varchar(200), USER_KIND integer, REG_DATE date)
as
declare variable ACTOR_ID varchar(17);
declare variable ACTOR_COMP varchar(17);
declare variable ACTOR_KIND integer;
declare variable COMP_NAME varchar(50);
begin
  if (USER_KIND is null or USER_KIND not in (0, 1, 2)) then
    exception E_USER_KIND;
  execute procedure COMPANY_SESSION_ADMIN returning_values :ACTOR_ID, :ACTOR_COMP;
  execute procedure COMPANY_SESSION_USER returning_values :ACTOR_ID, :ACTOR_COMP, :ACTOR_KIND;
  if (USER_KIND > ACTOR_KIND) then
    exception E_USER_RIGHT;
  if (char_length(coalesce(LOGIN_ID, '')) = 0 or LOGIN_PASS not starting with 'argon2id$') then
    exception E_USER_RIGHT;
  if (exists(select 1 from COMPANY where LOGIN_ID = :LOGIN_ID)) then
    exception E_LOGIN_TAKEN;
  select COMP_NAME from COMPANY_LIST where COMP_ID = :ACTOR_COMP into :COMP_NAME;
  insert into COMPANY (ID, USER_NAME, LOGIN_ID, LOGIN_PASS, REG_DATE, COMP_ID, COMP_NAME, USER_KIND)
    values (:ID, :USER_NAME, :LOGIN_ID, :LOGIN_PASS, :REG_DATE, :ACTOR_COMP, :COMP_NAME, :USER_KIND);
end^

set term ; ^

grant execute on procedure COMPANY_INS to public;
