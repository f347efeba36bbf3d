-- Sales documents: sales and retail sales (djlx 0, retail sfls 1), returns (djlx 1) and opening
-- receivables (any other djlx). A column a kind does not write holds 0 or the empty text.
CREATE TABLE xsb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE NOT NULL UNIQUE,
  autodjh TEXT COLLATE NOCASE DEFAULT '',
  djlx INTEGER NOT NULL DEFAULT 0,
  sfls INTEGER NOT NULL DEFAULT 0,
  dwid INTEGER DEFAULT 0,
  ckid INTEGER DEFAULT 0,
  jbrid INTEGER DEFAULT 0,
  yhzhid INTEGER DEFAULT 0,
  ywrq TEXT,
  sjrq TEXT,
  zdr TEXT COLLATE NOCASE DEFAULT '',
  hjje REAL NOT NULL DEFAULT 0,
  yhhje REAL NOT NULL DEFAULT 0,
  sfje REAL NOT NULL DEFAULT 0,
  qkje REAL NOT NULL DEFAULT 0,
  fjfy REAL NOT NULL DEFAULT 0,
  bz TEXT COLLATE NOCASE DEFAULT '',
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX xsb_autodjh ON xsb (autodjh);
-- The day ("-YYYY-MMDD-"), then the serial longest first, by which a new number finds its day's highest number.
CREATE INDEX xsb_djh_day ON xsb (substr(djh, instr(djh, '-'), 11), (length(djh) - instr(djh, '-')), substr(djh, instr(djh, '-')));
CREATE INDEX xsb_autodjh_day ON xsb (substr(autodjh, instr(autodjh, '-'), 11), (length(autodjh) - instr(autodjh, '-')), substr(autodjh, instr(autodjh, '-')));
CREATE INDEX xsb_ywrq ON xsb (ywrq, autodjh);
CREATE INDEX xsb_dwid ON xsb (dwid);
CREATE INDEX xsb_ckid ON xsb (ckid);

-- Lines of deliveries, retail sales and returns; yrdhbid/yrdjh name the sales order a line came from.
CREATE TABLE xsb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  xsbid INTEGER NOT NULL,
  spid INTEGER DEFAULT 0,
  sl REAL DEFAULT 0,
  dj REAL DEFAULT 0,
  bz TEXT COLLATE NOCASE DEFAULT '',
  yrdhbid INTEGER DEFAULT 0,
  yrdjh TEXT COLLATE NOCASE DEFAULT '',
  h_ywrq TEXT,
  h_djlx INTEGER,
  h_ckid INTEGER,
  h_hjje REAL,
  h_yhhje REAL
);
CREATE INDEX xsb_mx_xsbid ON xsb_mx (xsbid, spid, sl, dj);  -- the sales reports read a document's lines from it alone
CREATE INDEX xsb_mx_spid ON xsb_mx (spid, h_ywrq, h_djlx, h_ckid, h_hjje, h_yhhje, xsbid, sl, dj);  -- the stock reports, the year's sums per goods and its profit read it alone

-- Customer receipt vouchers; sys 1 marks the cash settlement a sales document's save made.
CREATE TABLE skb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE NOT NULL UNIQUE,
  autodjh TEXT COLLATE NOCASE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER,
  zdr TEXT COLLATE NOCASE,
  bz TEXT COLLATE NOCASE,
  dwid INTEGER,
  yhzhid INTEGER,
  fkje REAL,
  sys INTEGER NOT NULL DEFAULT 0,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX skb_autodjh ON skb (autodjh);
CREATE INDEX skb_djh_day ON skb (substr(djh, instr(djh, '-'), 11), (length(djh) - instr(djh, '-')), substr(djh, instr(djh, '-')));
CREATE INDEX skb_autodjh_day ON skb (substr(autodjh, instr(autodjh, '-'), 11), (length(autodjh) - instr(autodjh, '-')), substr(autodjh, instr(autodjh, '-')));
CREATE INDEX skb_ywrq ON skb (ywrq, autodjh);
CREATE INDEX skb_dwid ON skb (dwid);

-- What one receipt voucher settles on each sales document (amounts negated on returns).
CREATE TABLE skb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  skbid INTEGER NOT NULL,
  xsbid INTEGER,
  yfje REAL,
  wfje REAL,
  hxje REAL
);
CREATE INDEX skb_mx_skbid ON skb_mx (skbid);
CREATE INDEX skb_mx_xsbid ON skb_mx (xsbid);
