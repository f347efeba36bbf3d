-- Other income and expense vouchers (sys 0) and the fee vouchers of goods documents (sys 1, linked
-- to their document by dyautodjh); hjje is the signed net amount.
CREATE TABLE qtszb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE NOT NULL UNIQUE,
  autodjh TEXT COLLATE NOCASE,
  dydjh TEXT COLLATE NOCASE,
  dyautodjh TEXT COLLATE NOCASE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER,
  zdr TEXT COLLATE NOCASE,
  hjje REAL,
  yhzhid INTEGER,
  sys INTEGER NOT NULL DEFAULT 0,
  bz TEXT COLLATE NOCASE,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX qtszb_autodjh ON qtszb (autodjh);
-- The day ("-YYYY-MMDD-"), then the serial longest first, by which a new number finds its day's highest number.
CREATE INDEX qtszb_djh_day ON qtszb (substr(djh, instr(djh, '-'), 11), (length(djh) - instr(djh, '-')), substr(djh, instr(djh, '-')));
CREATE INDEX qtszb_autodjh_day ON qtszb (substr(autodjh, instr(autodjh, '-'), 11), (length(autodjh) - instr(autodjh, '-')), substr(autodjh, instr(autodjh, '-')));
CREATE INDEX qtszb_ywrq ON qtszb (ywrq, autodjh);
CREATE INDEX qtszb_dyautodjh ON qtszb (dyautodjh);
CREATE INDEX qtszb_yhzhid ON qtszb (yhzhid);

-- Lines of income and expense vouchers: item name, direction and signed amount.
CREATE TABLE qtszb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  qtszbid INTEGER NOT NULL,
  fymc TEXT COLLATE NOCASE,
  szlx TEXT COLLATE NOCASE,
  je REAL
);
CREATE INDEX qtszb_mx_qtszbid ON qtszb_mx (qtszbid);

-- Deposits, withdrawals and transfers from one account (zczhid) to another (zrzhid); 0 means none.
CREATE TABLE cqkb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE NOT NULL UNIQUE,
  autodjh TEXT COLLATE NOCASE,
  ywrq TEXT,
  sjrq TEXT,
  zczhid INTEGER,
  zrzhid INTEGER,
  je REAL,
  jbrid INTEGER,
  zdr TEXT COLLATE NOCASE,
  bz TEXT COLLATE NOCASE,
  ver INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX cqkb_autodjh ON cqkb (autodjh);
CREATE INDEX cqkb_djh_day ON cqkb (substr(djh, instr(djh, '-'), 11), (length(djh) - instr(djh, '-')), substr(djh, instr(djh, '-')));
CREATE INDEX cqkb_autodjh_day ON cqkb (substr(autodjh, instr(autodjh, '-'), 11), (length(autodjh) - instr(autodjh, '-')), substr(autodjh, instr(autodjh, '-')));
CREATE INDEX cqkb_ywrq ON cqkb (ywrq, autodjh);
