-- Goods: identity, descriptive fields, alarm limits, free attributes, running total stock and average cost.
CREATE TABLE spxxb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  lbkey TEXT COLLATE NOCASE,
  spbh TEXT COLLATE NOCASE,
  spmc TEXT COLLATE NOCASE,
  pysz TEXT COLLATE NOCASE,
  spdw TEXT COLLATE NOCASE,
  ggxh TEXT COLLATE NOCASE,
  tm TEXT COLLATE NOCASE,
  sb TEXT COLLATE NOCASE,
  bz TEXT COLLATE NOCASE,
  sxbj REAL DEFAULT 0,
  xxbj REAL DEFAULT 0,
  fjsx1 TEXT COLLATE NOCASE,
  fjsx2 TEXT COLLATE NOCASE,
  fjsx3 TEXT COLLATE NOCASE,
  fjsx4 TEXT COLLATE NOCASE,
  dqsl REAL NOT NULL DEFAULT 0,
  pjjj REAL NOT NULL DEFAULT 0,
  pjsj REAL DEFAULT 0,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX spxxb_lbkey ON spxxb (lbkey);
CREATE INDEX spxxb_spbh ON spxxb (spbh);
-- The type-ahead looks for typed text in name, code and initials: this narrow copy of them, in id order, is
-- read instead of the wide goods rows.
CREATE INDEX spxxb_find ON spxxb (id, spmc, spbh, pysz);

-- The one price row of each goods item: preset, wholesale, member and latest purchase and sale prices.
CREATE TABLE spxxb_jg (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  spid INTEGER NOT NULL UNIQUE,
  ysjj REAL DEFAULT 0,
  pfjj REAL DEFAULT 0,
  hyjj REAL DEFAULT 0,
  zjjj REAL DEFAULT 0,
  yssj REAL DEFAULT 0,
  pfsj REAL DEFAULT 0,
  hysj REAL DEFAULT 0,
  zjsj REAL DEFAULT 0
);

-- Goods categories; the key spells the path from the root "key", four digits per level.
CREATE TABLE spxxb_lb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  nkey TEXT COLLATE NOCASE NOT NULL UNIQUE,
  ntext TEXT COLLATE NOCASE,
  pysz TEXT COLLATE NOCASE,
  nexpanded INTEGER
);

-- Supplier (dwlx 1) and customer (dwlx 2) categories; keys are unique within one kind.
CREATE TABLE wldwb_lb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  dwlx INTEGER NOT NULL,
  nkey TEXT COLLATE NOCASE NOT NULL,
  ntext TEXT COLLATE NOCASE,
  pysz TEXT COLLATE NOCASE,
  nexpanded INTEGER,
  UNIQUE (dwlx, nkey)
);

-- Warehouses; at most one carries the default flag sfmr 1.
CREATE TABLE ckglb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ckbh TEXT COLLATE NOCASE,
  ckmc TEXT COLLATE NOCASE,
  pysz TEXT COLLATE NOCASE,
  bz TEXT COLLATE NOCASE,
  sfmr INTEGER DEFAULT 0,
  ver INTEGER NOT NULL DEFAULT 0
);

-- Employees, the handlers of documents; at most one carries the default flag sfmr 1.
CREATE TABLE ygxxb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ygbh TEXT COLLATE NOCASE,
  ygmc TEXT COLLATE NOCASE,
  pysz TEXT COLLATE NOCASE,
  bz TEXT COLLATE NOCASE,
  sfmr INTEGER DEFAULT 0,
  ver INTEGER NOT NULL DEFAULT 0
);

-- Goods unit names offered to the goods editor; goods store the name, not the row.
CREATE TABLE fz_dwb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  dwmc TEXT COLLATE NOCASE,
  ver INTEGER NOT NULL DEFAULT 0
);

-- Names of extra fees and of other income and expense items.
CREATE TABLE fz_fyb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  fymc TEXT COLLATE NOCASE,
  ver INTEGER NOT NULL DEFAULT 0
);

-- Types of other stock receipts (lx 0) and issues (lx 1).
CREATE TABLE qtcrkb_lx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  lxmc TEXT COLLATE NOCASE,
  lx INTEGER,
  ver INTEGER NOT NULL DEFAULT 0
);

-- Bank and cash accounts with their running balance; the row named "现金" is the cash account.
CREATE TABLE yhzhb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  yhbh TEXT COLLATE NOCASE,
  yhmc TEXT COLLATE NOCASE,
  yhzh TEXT COLLATE NOCASE,
  yhye REAL NOT NULL DEFAULT 0,
  bz TEXT COLLATE NOCASE,
  ver INTEGER NOT NULL DEFAULT 0
);

-- Partners: suppliers (dwlx 1) and customers (dwlx 2), with the running balance qkje.
CREATE TABLE wldwb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  dwlx INTEGER NOT NULL,
  lbkey TEXT COLLATE NOCASE,
  dwbh TEXT COLLATE NOCASE,
  dwmc TEXT COLLATE NOCASE,
  pysz TEXT COLLATE NOCASE,
  dwdz TEXT COLLATE NOCASE,
  jhdz TEXT COLLATE NOCASE,
  yb TEXT COLLATE NOCASE,
  dh TEXT COLLATE NOCASE,
  cz TEXT COLLATE NOCASE,
  wz TEXT COLLATE NOCASE,
  email TEXT COLLATE NOCASE,
  lxr TEXT COLLATE NOCASE,
  lxrsj TEXT COLLATE NOCASE,
  sh TEXT COLLATE NOCASE,
  khyh TEXT COLLATE NOCASE,
  yhzh TEXT COLLATE NOCASE,
  fjsx1 TEXT COLLATE NOCASE,
  fjsx2 TEXT COLLATE NOCASE,
  bz TEXT COLLATE NOCASE,
  qkje REAL NOT NULL DEFAULT 0,
  flje REAL,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX wldwb_lbkey ON wldwb (dwlx, lbkey);
CREATE INDEX wldwb_dwbh ON wldwb (dwlx, dwbh);
CREATE INDEX wldwb_find ON wldwb (dwlx, id, dwmc, dwbh, pysz);  -- the type-ahead's, as spxxb_find
