-- The company's appointment calendar. The schedule window reads and writes the table with
-- its own statements (no procedures), so the roles hold the table rights themselves. A
-- recurring event keeps its RFC 5545 rule in RECURRENCEINFO; a changed occurrence is a row
-- of its own pointing at the pattern through PARENTID and RECURRENCEINDEX.
create generator GEN_SCHEDULERTABLE;

create table SCHEDULERTABLE (
  ID integer not null primary key,
  PARENTID integer,
  TYPE integer,
  EVENT_START timestamp,
  FINISH timestamp,
  OPTIONS integer,
  CAPTION varchar(255),
  RECURRENCEINDEX integer,
  RECURRENCEINFO blob sub_type 0,
  RESOURCEID integer,
  LOCATION varchar(255),
  MESSAGE varchar(255),
  REMINDERDATE timestamp,
  REMINDERMINUTES integer,
  STATE integer,
  LABELCOLOR integer,
  ACTUALSTART integer,
  ACTUALFINISH integer,
  SYNCIDFIELD varchar(255),
  COMPANY_ID varchar(17),
  CHANGE_NO integer default 0 not null
);
create index SCHEDULERTABLE_COMPANY on SCHEDULERTABLE (COMPANY_ID);
create index SCHEDULERTABLE_PARENT on SCHEDULERTABLE (PARENTID);

set term ^ ;

create trigger SCHEDULERTABLE_BI for SCHEDULERTABLE active before insert position 0 as
begin
  if (new.ID is null) then new.ID = gen_id(GEN_SCHEDULERTABLE, 1);
end^

-- Another workstation's save names the counter it read; a stale one is refused.
create trigger SCHEDULERTABLE_BU for SCHEDULERTABLE active before update position 0 as
begin
  if (new.CHANGE_NO is distinct from old.CHANGE_NO) then exception E_ROW_CHANGED;
  new.CHANGE_NO = old.CHANGE_NO + 1;
end^

create trigger SCHEDULERTABLE_AIUD for SCHEDULERTABLE active after insert or update or delete position 0 as
begin
  post_event 'SCHEDULERTABLE_AIUD0';
end^

-- The row lock taken before an edit, in the edit's transaction: the Qt driver fetches no
-- rows of a client's "for update" select, so the lock would never be taken there. A null
-- CHANGE_NO only locks (deleting); otherwise a counter another save moved on is refused.
create procedure SCHEDULERTABLE_LOCK (ID integer, CHANGE_NO integer)
as
declare variable STORED integer;
begin
  select CHANGE_NO from SCHEDULERTABLE where ID = :ID with lock into :STORED;
  if (STORED is null) then exception E_ROW_MISSING;
  if (CHANGE_NO is not null and STORED <> CHANGE_NO) then exception E_ROW_CHANGED;
end^

set term ; ^

grant usage on generator GEN_SCHEDULERTABLE to trigger SCHEDULERTABLE_BI;
grant usage on exception E_ROW_CHANGED to trigger SCHEDULERTABLE_BU;
-- The client takes a new row's id before inserting it.
grant usage on generator GEN_SCHEDULERTABLE to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant select, update on SCHEDULERTABLE to procedure SCHEDULERTABLE_LOCK;
grant usage on exception E_ROW_MISSING to procedure SCHEDULERTABLE_LOCK;
grant usage on exception E_ROW_CHANGED to procedure SCHEDULERTABLE_LOCK;
grant execute on procedure SCHEDULERTABLE_LOCK to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
grant select, insert, update, delete on SCHEDULERTABLE to KX_USER, KX_ADMIN, KX_ITEM_ADMIN;
