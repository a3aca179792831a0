-- Installers are published with a detached Ed25519 signature; the client runs one only when
-- the signature verifies against the publisher key in its settings.
alter table UPDATE_FILE add SIGNATURE blob sub_type 0;

set term ^ ;

create or alter procedure UPDATE_FILE_SEL (FILE_ID varchar(17))
returns (ID integer, UPDATE_FILE blob sub_type 0, SIGNATURE blob sub_type 0)
as
begin
  for select ID, UPDATE_FILE, SIGNATURE from UPDATE_FILE where FILE_ID = :FILE_ID order by ID desc
      into :ID, :UPDATE_FILE, :SIGNATURE do
    suspend;
end^

set term ; ^

grant execute on procedure UPDATE_FILE_SEL to public;
