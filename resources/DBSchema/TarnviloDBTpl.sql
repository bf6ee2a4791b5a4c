-- The person database as shipped: the persons table with its fourteen text
-- fields and one photo. At the first start the program brings it to the
-- current schema and keeps the result as the template of new databases.
CREATE TABLE MainData (
    AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
    WId VARCHAR(50) COLLATE NOCASE,
    WName VARCHAR(50) COLLATE NOCASE,
    DepName VARCHAR(50) COLLATE NOCASE,
    ZhiCheng VARCHAR(50) COLLATE NOCASE,
    ZhiWei VARCHAR(50) COLLATE NOCASE,
    WorkDate VARCHAR(50) COLLATE NOCASE,
    Addr VARCHAR(50) COLLATE NOCASE,
    Cn_Company VARCHAR(50) COLLATE NOCASE,
    Eg_Company VARCHAR(50) COLLATE NOCASE,
    CodeBar VARCHAR(50) COLLATE NOCASE,
    Tel VARCHAR(50) COLLATE NOCASE,
    Fax VARCHAR(50) COLLATE NOCASE,
    Email VARCHAR(50) COLLATE NOCASE,
    Homepage VARCHAR(50) COLLATE NOCASE,
    WPhoto BLOB
);
