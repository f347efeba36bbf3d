-- Opening partner balances: payables (djlx 0) and receivables (djlx 1), each with its opening
-- document dydjid in cgb or xsb; at most one row per partner.
CREATE TABLE qckb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  dwid INTEGER NOT NULL UNIQUE,
  kxje REAL,
  djlx INTEGER,
  dydjid INTEGER,
  bz TEXT COLLATE NOCASE,
  ver INTEGER NOT NULL DEFAULT 0
);

-- Opening stock: quantity and unit cost of a goods item in a warehouse, one row per pair. qcje is the amount
-- posted to the cost (the amount as shown, rounded to the amount decimals), so that a change or delete takes back
-- exactly that.
CREATE TABLE qckcb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ckid INTEGER NOT NULL,
  spid INTEGER NOT NULL,
  qcsl REAL,
  qcdj REAL,
  qcje REAL,
  ver INTEGER NOT NULL DEFAULT 0,
  UNIQUE (ckid, spid)
);
CREATE INDEX qckcb_spid ON qckcb (spid);

-- Opening quantities of goods borrowed in (lx 0) and lent out (lx 1).
CREATE TABLE qcjhb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  spid INTEGER,
  sl REAL,
  lx INTEGER,
  bz TEXT COLLATE NOCASE,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX qcjhb_spid ON qcjhb (spid);
