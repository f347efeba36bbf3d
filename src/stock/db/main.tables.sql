-- Loss (djlx 0) and overage (djlx 1) documents of one warehouse; quantities only.
CREATE TABLE bsbyb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE NOT NULL UNIQUE,
  autodjh TEXT COLLATE NOCASE,
  ckid INTEGER,
  djlx INTEGER,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER,
  zdr TEXT COLLATE NOCASE,
  fjfy REAL,
  bz TEXT COLLATE NOCASE,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX bsbyb_autodjh ON bsbyb (autodjh);
-- The day ("-YYYY-MMDD-"), then the serial longest first, by which a new number finds its day's highest number.
CREATE INDEX bsbyb_djh_day ON bsbyb (substr(djh, instr(djh, '-'), 11), (length(djh) - instr(djh, '-')), substr(djh, instr(djh, '-')));
CREATE INDEX bsbyb_autodjh_day ON bsbyb (substr(autodjh, instr(autodjh, '-'), 11), (length(autodjh) - instr(autodjh, '-')), substr(autodjh, instr(autodjh, '-')));
CREATE INDEX bsbyb_ywrq ON bsbyb (ywrq, autodjh);
CREATE INDEX bsbyb_ckid ON bsbyb (ckid);

-- Lines of loss and overage documents.
CREATE TABLE bsbyb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  bsbybid INTEGER NOT NULL,
  spid INTEGER,
  sl REAL,
  bz TEXT COLLATE NOCASE,
  h_ywrq TEXT,
  h_djlx INTEGER,
  h_ckid INTEGER
);
CREATE INDEX bsbyb_mx_bsbybid ON bsbyb_mx (bsbybid);
CREATE INDEX bsbyb_mx_spid ON bsbyb_mx (spid, h_ywrq, h_djlx, h_ckid, bsbybid, sl);  -- the stock reports sum from it alone

-- Transfers of goods from one warehouse (fhckid) to another (shckid).
CREATE TABLE ckdbb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE NOT NULL UNIQUE,
  autodjh TEXT COLLATE NOCASE,
  fhckid INTEGER,
  shckid INTEGER,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER,
  zdr TEXT COLLATE NOCASE,
  fjfy REAL,
  bz TEXT COLLATE NOCASE,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ckdbb_autodjh ON ckdbb (autodjh);
CREATE INDEX ckdbb_djh_day ON ckdbb (substr(djh, instr(djh, '-'), 11), (length(djh) - instr(djh, '-')), substr(djh, instr(djh, '-')));
CREATE INDEX ckdbb_autodjh_day ON ckdbb (substr(autodjh, instr(autodjh, '-'), 11), (length(autodjh) - instr(autodjh, '-')), substr(autodjh, instr(autodjh, '-')));
CREATE INDEX ckdbb_ywrq ON ckdbb (ywrq, autodjh);
CREATE INDEX ckdbb_fhckid ON ckdbb (fhckid);
CREATE INDEX ckdbb_shckid ON ckdbb (shckid);

-- Lines of transfers: goods and quantity moved.
CREATE TABLE ckdbb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ckdbbid INTEGER NOT NULL,
  spid INTEGER,
  sl REAL,
  bz TEXT COLLATE NOCASE,
  h_ywrq TEXT,
  h_fhckid INTEGER,
  h_shckid INTEGER
);
CREATE INDEX ckdbb_mx_ckdbbid ON ckdbb_mx (ckdbbid);
CREATE INDEX ckdbb_mx_spid ON ckdbb_mx (spid, h_ywrq, h_fhckid, h_shckid, ckdbbid, sl);  -- the stock reports sum from it alone

-- Borrowing and lending with a partner: borrowed in (djlx 1), lent out (2), given back (3), got back (4).
CREATE TABLE jrjcb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE NOT NULL UNIQUE,
  autodjh TEXT COLLATE NOCASE,
  dwid INTEGER,
  ckid INTEGER,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER,
  zdr TEXT COLLATE NOCASE,
  hjje REAL,
  fjfy REAL,
  bz TEXT COLLATE NOCASE,
  djlx INTEGER,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX jrjcb_autodjh ON jrjcb (autodjh);
CREATE INDEX jrjcb_djh_day ON jrjcb (substr(djh, instr(djh, '-'), 11), (length(djh) - instr(djh, '-')), substr(djh, instr(djh, '-')));
CREATE INDEX jrjcb_autodjh_day ON jrjcb (substr(autodjh, instr(autodjh, '-'), 11), (length(autodjh) - instr(autodjh, '-')), substr(autodjh, instr(autodjh, '-')));
CREATE INDEX jrjcb_ywrq ON jrjcb (ywrq, autodjh);
CREATE INDEX jrjcb_dwid ON jrjcb (dwid);
CREATE INDEX jrjcb_ckid ON jrjcb (ckid);

-- Lines of borrow/lend documents.
CREATE TABLE jrjcb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  jrjcbid INTEGER NOT NULL,
  spid INTEGER,
  sl REAL,
  dj REAL,
  bz TEXT COLLATE NOCASE,
  h_ywrq TEXT,
  h_djlx INTEGER,
  h_ckid INTEGER
);
CREATE INDEX jrjcb_mx_jrjcbid ON jrjcb_mx (jrjcbid);
CREATE INDEX jrjcb_mx_spid ON jrjcb_mx (spid, h_ywrq, h_djlx, h_ckid, jrjcbid, sl);  -- the stock reports sum from it alone

-- Goods assembly in one warehouse: goods consumed (czqb_mx) and goods produced from them (czhb_mx).
CREATE TABLE czb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE NOT NULL UNIQUE,
  autodjh TEXT COLLATE NOCASE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER,
  zdr TEXT COLLATE NOCASE,
  ckid INTEGER,
  czqhjje REAL,
  czhhjje REAL,
  fjfy REAL,
  bz TEXT COLLATE NOCASE,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX czb_autodjh ON czb (autodjh);
CREATE INDEX czb_djh_day ON czb (substr(djh, instr(djh, '-'), 11), (length(djh) - instr(djh, '-')), substr(djh, instr(djh, '-')));
CREATE INDEX czb_autodjh_day ON czb (substr(autodjh, instr(autodjh, '-'), 11), (length(autodjh) - instr(autodjh, '-')), substr(autodjh, instr(autodjh, '-')));
CREATE INDEX czb_ywrq ON czb (ywrq, autodjh);
CREATE INDEX czb_ckid ON czb (ckid);

-- Consumed lines of assembly documents.
CREATE TABLE czqb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  czbid INTEGER NOT NULL,
  spid INTEGER,
  sl REAL,
  dj REAL,
  bz TEXT COLLATE NOCASE,
  h_ywrq TEXT,
  h_ckid INTEGER
);
CREATE INDEX czqb_mx_czbid ON czqb_mx (czbid);
CREATE INDEX czqb_mx_spid ON czqb_mx (spid, h_ywrq, h_ckid, czbid, sl);  -- the stock reports sum from it alone

-- Produced lines of assembly documents; je is the amount the cost took in (as shown, rounded to the amount
-- decimals), which their reversal takes out again.
CREATE TABLE czhb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  czbid INTEGER NOT NULL,
  spid INTEGER,
  sl REAL,
  dj REAL,
  je REAL,
  bz TEXT COLLATE NOCASE,
  h_ywrq TEXT,
  h_ckid INTEGER
);
CREATE INDEX czhb_mx_czbid ON czhb_mx (czbid);
CREATE INDEX czhb_mx_spid ON czhb_mx (spid, h_ywrq, h_ckid, czbid, sl);  -- the stock reports sum from it alone

-- Other stock receipts and issues of one warehouse; the type lxid gives the direction.
CREATE TABLE qtcrkb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE NOT NULL UNIQUE,
  autodjh TEXT COLLATE NOCASE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER,
  zdr TEXT COLLATE NOCASE,
  ckid INTEGER,
  lxid INTEGER,
  hjje REAL,
  fjfy REAL,
  bz TEXT COLLATE NOCASE,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX qtcrkb_autodjh ON qtcrkb (autodjh);
CREATE INDEX qtcrkb_djh_day ON qtcrkb (substr(djh, instr(djh, '-'), 11), (length(djh) - instr(djh, '-')), substr(djh, instr(djh, '-')));
CREATE INDEX qtcrkb_autodjh_day ON qtcrkb (substr(autodjh, instr(autodjh, '-'), 11), (length(autodjh) - instr(autodjh, '-')), substr(autodjh, instr(autodjh, '-')));
CREATE INDEX qtcrkb_ywrq ON qtcrkb (ywrq, autodjh);
CREATE INDEX qtcrkb_ckid ON qtcrkb (ckid);
CREATE INDEX qtcrkb_lxid ON qtcrkb (lxid);

-- Lines of other in/out documents; je is the amount a line posted at cost (as shown), which its reversal takes
-- back.
CREATE TABLE qtcrkb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  qtcrkbid INTEGER NOT NULL,
  spid INTEGER,
  sl REAL,
  dj REAL,
  je REAL,
  bz TEXT COLLATE NOCASE,
  h_ywrq TEXT,
  h_lxid INTEGER,
  h_ckid INTEGER
);
CREATE INDEX qtcrkb_mx_qtcrkbid ON qtcrkb_mx (qtcrkbid);
CREATE INDEX qtcrkb_mx_spid ON qtcrkb_mx (spid, h_ywrq, h_lxid, h_ckid, qtcrkbid, sl);  -- the stock reports sum from it alone
