-- User database: accounts, companies, version information for the login.
create table SCHEMA_VERSION (
  VERSION integer not null primary key,
  APPLIED_AT timestamp
);

create table COMPANY_LIST (
  COMP_ID varchar(17) not null primary key,
  COMP_NAME varchar(50) not null,
  REG_DATE date
);

-- One row per account. LOGIN_PASS holds a salted argon2id hash, never the password.
create table COMPANY (
  ID varchar(17) not null primary key,
  USER_NAME varchar(10),
  LOGIN_ID varchar(10) not null,
  LOGIN_PASS varchar(200),
  LOGIN_PASS2 varchar(200),
  REG_DATE date,
  COMP_ID varchar(17),
  REMARK varchar(50),
  EMAIL varchar(50),
  COMP_NAME varchar(50),
  USER_KIND integer default 0 not null,
  constraint UQ_COMPANY_LOGIN_ID unique (LOGIN_ID)
);

create table VERSION_MANAGER (
  ID integer not null primary key,
  PROGRAM_ID integer not null,
  UPDATE_DATE date,
  CURRENT_VERSION varchar(20),
  UPDATE_MESSAGE varchar(255)
);

create table UPDATE_FILE (
  ID integer not null primary key,
  FILE_ID varchar(17) not null,
  UPDATE_FILE blob sub_type 0
);

set term ^ ;

-- Hands out the hash settings (algorithm, cost, salt) of an account so the client can
-- derive the hash to present. Unknown ids get stable made-up settings, so the answer does
-- not tell which ids exist.
create procedure SP_LOGIN_SALT (LOGINID varchar(20))
returns (SETTINGS varchar(200))
as
begin
  SETTINGS = null;
  select first 1 substring(LOGIN_PASS from 1 for char_length(LOGIN_PASS) - 65)
    from COMPANY where LOGIN_ID = :LOGINID and LOGIN_PASS starting with 'argon2id$'
    into :SETTINGS;
  if (SETTINGS is null) then
    SETTINGS = 'argon2id$2$65536$' || lpad(cast(abs(hash(:LOGINID)) as varchar(20)), 32, '7');
  suspend;
end^

-- The server decides: a row only when the id and the presented hash match an account.
-- The stored hash is never returned.
create procedure SP_CHECK_LOGIN_USER (LOGINID varchar(20), LOGINPASS varchar(200))
returns (USER_ID varchar(17), COMP_ID varchar(17), USER_NAME varchar(10), LOGIN_ID varchar(10),
         LOGIN_PASS varchar(10), USER_KIND integer)
as
begin
  for select ID, COMP_ID, USER_NAME, LOGIN_ID, USER_KIND from COMPANY
      where LOGIN_ID = :LOGINID and LOGIN_PASS = :LOGINPASS and char_length(:LOGINPASS) > 0
      into :USER_ID, :COMP_ID, :USER_NAME, :LOGIN_ID, :USER_KIND do
  begin
    LOGIN_PASS = '';
    suspend;
  end
end^

create procedure COMPANY_SEL (ID varchar(17))
returns (USER_NAME varchar(10), LOGIN_ID varchar(10), LOGIN_PASS varchar(10), LOGIN_PASS2 varchar(10),
         REG_DATE date, REMARK varchar(50), EMAIL varchar(50), COMP_NAME varchar(50))
as
begin
  for select USER_NAME, LOGIN_ID, REG_DATE, REMARK, EMAIL, COMP_NAME from COMPANY where ID = :ID
      into :USER_NAME, :LOGIN_ID, :REG_DATE, :REMARK, :EMAIL, :COMP_NAME do
  begin
    LOGIN_PASS = '';
    LOGIN_PASS2 = '';
    suspend;
  end
end^

-- LOGIN_PASS carries a new hash; an empty one keeps the stored hash.
create procedure COMPANY_UPD (ID varchar(17), USER_NAME varchar(10), LOGIN_ID varchar(10),
                              LOGIN_PASS varchar(200), LOGIN_PASS2 varchar(200), REG_DATE date,
                              REMARK varchar(50), EMAIL varchar(50), COMP_NAME varchar(50))
as
begin
  update COMPANY set USER_NAME = :USER_NAME, LOGIN_ID = :LOGIN_ID,
      LOGIN_PASS = coalesce(nullif(:LOGIN_PASS, ''), LOGIN_PASS),
      REG_DATE = :REG_DATE, REMARK = :REMARK, EMAIL = :EMAIL, COMP_NAME = :COMP_NAME
    where ID = :ID;
end^

create procedure VERSION_MANAGER_SEL (PROGRAM_ID integer)
returns (ID integer, UPDATE_DATE date, CURRENT_VERSION varchar(20), UPDATE_MESSAGE varchar(255))
as
begin
  for select ID, UPDATE_DATE, CURRENT_VERSION, UPDATE_MESSAGE from VERSION_MANAGER
      where PROGRAM_ID = :PROGRAM_ID order by ID desc
      into :ID, :UPDATE_DATE, :CURRENT_VERSION, :UPDATE_MESSAGE do
    suspend;
end^

create procedure UPDATE_FILE_SEL (FILE_ID varchar(17))
returns (ID integer, UPDATE_FILE blob sub_type 0)
as
begin
  for select ID, UPDATE_FILE from UPDATE_FILE where FILE_ID = :FILE_ID order by ID desc
      into :ID, :UPDATE_FILE do
    suspend;
end^

set term ; ^
