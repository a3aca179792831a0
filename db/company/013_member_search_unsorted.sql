-- The member selection sorts its rows by their displayed text itself; sorting every member
-- on the server as well cost as much as fetching them (the sort spills to temporary files on
-- a large company), so the list comes in storage order.
set term ^ ;

alter procedure CUSTOMER_SELECT_NAME (CUST_NAME varchar(84))
returns (UID varchar(40), CNAME varchar(20), SEX varchar(2), CTEL varchar(50), CEMAIL varchar(50),
    REG_DATE date, JOBKIND varchar(30), IS_ACTIVE integer)
as
begin
  for select UID, CNAME, SEX, CTEL, CEMAIL, REG_DATE, JOBKIND, IS_ACTIVE from CUSTOMER
      where CNAME like :CUST_NAME escape '\'
      into :UID, :CNAME, :SEX, :CTEL, :CEMAIL, :REG_DATE, :JOBKIND, :IS_ACTIVE do
    suspend;
end^

set term ; ^
