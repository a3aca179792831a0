-- Server mode: which company a login belongs to. No secret is kept here; an account's
-- password is its Firebird user's (SRP). A connected user learns the own company only.
create table LOGIN_COMPANY (
  LOGIN_ID varchar(31) not null primary key,
  COMP_ID varchar(17) not null
);

set term ^ ;

create procedure SP_LOGIN_COMPANY
returns (COMP_ID varchar(17))
as
begin
  for select COMP_ID from LOGIN_COMPANY where LOGIN_ID = CURRENT_USER into :COMP_ID do
    suspend;
end^

set term ; ^

grant execute on procedure SP_LOGIN_COMPANY to public;
grant select on SCHEMA_VERSION to public;
grant execute on procedure VERSION_MANAGER_SEL to public;
grant execute on procedure UPDATE_FILE_SEL to public;
