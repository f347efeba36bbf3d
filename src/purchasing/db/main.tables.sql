-- Stock of each goods item in each warehouse; one row per pair, made at its first movement.
CREATE TABLE ckglb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ckid INTEGER NOT NULL,
  spid INTEGER NOT NULL,
  kcsl REAL NOT NULL,
  UNIQUE (ckid, spid)
);
CREATE INDEX ckglb_mx_spid ON ckglb_mx (spid);

-- Purchase documents: receipts (djlx 0), returns (djlx 1) and opening payables (djlx 2).
CREATE TABLE cgb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE NOT NULL UNIQUE,
  autodjh TEXT COLLATE NOCASE,
  djlx INTEGER,
  dwid INTEGER,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER,
  zdr TEXT COLLATE NOCASE,
  yhzhid INTEGER,
  ckid INTEGER,
  hjje REAL,
  yhhje REAL,
  sfje REAL NOT NULL DEFAULT 0,
  qkje REAL,
  fjfy REAL NOT NULL DEFAULT 0,
  bz TEXT COLLATE NOCASE,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX cgb_autodjh ON cgb (autodjh);
-- The day ("-YYYY-MMDD-"), then the serial longest first, by which a new number finds its day's highest number.
CREATE INDEX cgb_djh_day ON cgb (substr(djh, instr(djh, '-'), 11), (length(djh) - instr(djh, '-')), substr(djh, instr(djh, '-')));
CREATE INDEX cgb_autodjh_day ON cgb (substr(autodjh, instr(autodjh, '-'), 11), (length(autodjh) - instr(autodjh, '-')), substr(autodjh, instr(autodjh, '-')));
CREATE INDEX cgb_ywrq ON cgb (ywrq, autodjh);
CREATE INDEX cgb_dwid ON cgb (dwid);
CREATE INDEX cgb_ckid ON cgb (ckid);

-- Lines of purchase receipts and returns. je is the line amount as shown and posted to the cost, so that
-- a reversal takes back exactly that amount (sl * dj may differ from it by the display rounding).
-- h_ywrq, h_djlx, h_ckid (on every line table: the columns its header's reports filter on) are the header's, kept in
-- step by triggers (lineHeaderTriggers in NewDb), Null where the line has no header: a year's lines are read in goods
-- order from the spid index alone.
CREATE TABLE cgb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  cgbid INTEGER NOT NULL,
  spid INTEGER,
  sl REAL,
  dj REAL,
  je REAL,
  bz TEXT COLLATE NOCASE,
  yrdhbid INTEGER,
  yrdjh TEXT COLLATE NOCASE,
  h_ywrq TEXT,
  h_djlx INTEGER,
  h_ckid INTEGER
);
CREATE INDEX cgb_mx_cgbid ON cgb_mx (cgbid, spid, sl, dj);  -- the purchase reports read a document's lines from it alone
CREATE INDEX cgb_mx_spid ON cgb_mx (spid, h_ywrq, h_djlx, h_ckid, cgbid, sl, dj);  -- the stock reports and the year's sums per goods read it alone

-- Scratch: a document grid's lines parked while its layout changes, read back in id order.
-- sessionkey tags the rows of one running program, so that workstations sharing the file never
-- read or delete each other's rows.
CREATE TABLE temp_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  sessionkey TEXT NOT NULL,
  spid INTEGER,
  spbh TEXT COLLATE NOCASE,
  spmc TEXT COLLATE NOCASE,
  ggxh TEXT COLLATE NOCASE,
  dw TEXT COLLATE NOCASE,
  sl REAL,
  shsl REAL,
  dj REAL,
  je REAL,
  bz TEXT COLLATE NOCASE,
  yrdjh TEXT COLLATE NOCASE,
  yrdhbid INTEGER
);
CREATE INDEX temp_mx_session ON temp_mx (sessionkey);

-- Scratch: the extra-fee lines staged for the open document (dyautodjh), before its save writes them
-- as its fee voucher. sessionkey tags the rows of one running program, as in temp_mx.
CREATE TABLE Temp_fjfy (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  sessionkey TEXT NOT NULL,
  djh TEXT COLLATE NOCASE,
  autodjh TEXT COLLATE NOCASE,
  dyautodjh TEXT COLLATE NOCASE,
  fymc TEXT COLLATE NOCASE,
  szlx TEXT COLLATE NOCASE,
  je REAL
);
CREATE INDEX Temp_fjfy_session ON Temp_fjfy (sessionkey, dyautodjh);

-- Orders: purchase orders (djlx 0) and sales orders (djlx 1); wcbz 1 once completely fulfilled.
CREATE TABLE dhb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE NOT NULL UNIQUE,
  autodjh TEXT COLLATE NOCASE,
  djlx INTEGER,
  dwid INTEGER,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER,
  zdr TEXT COLLATE NOCASE,
  lxr TEXT COLLATE NOCASE,
  lxfs TEXT COLLATE NOCASE,
  jhdz TEXT COLLATE NOCASE,
  hjje REAL,
  bz TEXT COLLATE NOCASE,
  wcbz INTEGER NOT NULL DEFAULT 0,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX dhb_autodjh ON dhb (autodjh);
CREATE INDEX dhb_djh_day ON dhb (substr(djh, instr(djh, '-'), 11), (length(djh) - instr(djh, '-')), substr(djh, instr(djh, '-')));
CREATE INDEX dhb_autodjh_day ON dhb (substr(autodjh, instr(autodjh, '-'), 11), (length(autodjh) - instr(autodjh, '-')), substr(autodjh, instr(autodjh, '-')));
CREATE INDEX dhb_ywrq ON dhb (ywrq, autodjh);
CREATE INDEX dhb_dwid ON dhb (dwid);

-- Order lines with the quantity received or delivered against them so far (shsl).
CREATE TABLE dhb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  dhbid INTEGER NOT NULL,
  spid INTEGER,
  sl REAL,
  dj REAL,
  bz TEXT COLLATE NOCASE,
  shsl REAL NOT NULL DEFAULT 0
);
CREATE INDEX dhb_mx_dhbid ON dhb_mx (dhbid);
CREATE INDEX dhb_mx_spid ON dhb_mx (spid);

-- Supplier payment vouchers; sys 1 marks the cash settlement a receipt or return save made.
CREATE TABLE fkb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE NOT NULL UNIQUE,
  autodjh TEXT COLLATE NOCASE,
  dwid INTEGER,
  yhzhid INTEGER,
  ywrq TEXT,
  sjrq TEXT,
  fkje REAL,
  jbrid INTEGER,
  zdr TEXT COLLATE NOCASE,
  bz TEXT COLLATE NOCASE,
  sys INTEGER NOT NULL DEFAULT 0,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX fkb_autodjh ON fkb (autodjh);
CREATE INDEX fkb_djh_day ON fkb (substr(djh, instr(djh, '-'), 11), (length(djh) - instr(djh, '-')), substr(djh, instr(djh, '-')));
CREATE INDEX fkb_autodjh_day ON fkb (substr(autodjh, instr(autodjh, '-'), 11), (length(autodjh) - instr(autodjh, '-')), substr(autodjh, instr(autodjh, '-')));
CREATE INDEX fkb_ywrq ON fkb (ywrq, autodjh);
CREATE INDEX fkb_dwid ON fkb (dwid);

-- What one payment voucher settles on each purchase document (amounts negated on returns).
CREATE TABLE fkb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  fkbid INTEGER NOT NULL,
  cgbid INTEGER,
  yfje REAL,
  wfje REAL,
  hxje REAL
);
CREATE INDEX fkb_mx_fkbid ON fkb_mx (fkbid);
CREATE INDEX fkb_mx_cgbid ON fkb_mx (cgbid);
