-- The call-log dialog reads the entry it writes by its key, and again after another
-- workstation's change refused its save.
set term ^ ;

create procedure DAY_LOG_SEL_BYID (ENTRY_ID integer)
returns (ID integer, IN_DATE date, IN_TIME varchar(10), IN_KIND integer, RECEIVED varchar(50),
         DAMDANG varchar(50), CALLER varchar(50), IN_DESC varchar(255), IS_DONE integer,
         RETURN_DESC varchar(255), CENTER_ID integer, CHANGE_NO integer)
as
begin
  for select ID, IN_DATE, IN_TIME, IN_KIND, RECEIVED, DAMDANG, CALLER, IN_DESC, IS_DONE, RETURN_DESC, CENTER_ID,
        CHANGE_NO
      from DAY_LOG where ID = :ENTRY_ID
      into :ID, :IN_DATE, :IN_TIME, :IN_KIND, :RECEIVED, :DAMDANG, :CALLER, :IN_DESC, :IS_DONE, :RETURN_DESC,
           :CENTER_ID, :CHANGE_NO do
    suspend;
end^

set term ; ^

grant execute on procedure DAY_LOG_SEL_BYID to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
