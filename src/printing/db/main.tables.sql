-- Print layouts of new databases. A folder ships the layout of each printing form it owns as one row of
-- reportset_forms (form name, title, and a mask of six "1"/"0" for the head texts 1 to 6 that print);
-- main.finish.sql then copies the nineteen template rows below under each form name. The temporary tables
-- live only while a new database is being made.
CREATE TEMP TABLE reportset_tpl (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  obj TEXT, obj_name TEXT, visble INTEGER, "Left" INTEGER, top INTEGER, Width INTEGER, Height INTEGER,
  Font_Name TEXT, Font_Size INTEGER, Font_Bold INTEGER, Font_WordWrap INTEGER, Alignment INTEGER,
  VerticalAlignment INTEGER, x1 INTEGER, Lineweight INTEGER, LineStyle INTEGER
);
INSERT INTO reportset_tpl (obj, obj_name, visble, "Left", top, Width, Height, Font_Name, Font_Size, Font_Bold,
                           Font_WordWrap, Alignment, VerticalAlignment, x1, Lineweight, LineStyle) VALUES
  ('PageHeader_bt',       '',        1, 0, 100, 200, 100, '宋体', 18, 1, 0, 2, 1, 0, 0, 0),
  ('PageHeader_field1',   '字段1',   1, 0, 160,   0,  40, '宋体', 10, 0, 0, 0, 1, 0, 0, 0),
  ('PageHeader_field2',   '字段2',   1, 0, 160,   0,  40, '宋体', 10, 0, 0, 0, 1, 0, 0, 0),
  ('PageHeader_field3',   '字段3',   1, 0, 160,   0,  40, '宋体', 10, 0, 0, 0, 1, 0, 0, 0),
  ('PageHeader_field4',   '字段4',   1, 0,  80,   0,  40, '宋体', 10, 0, 0, 0, 1, 0, 0, 0),
  ('PageHeader_field5',   '字段5',   1, 0,  80,   0,  40, '宋体', 10, 0, 0, 0, 1, 0, 0, 0),
  ('PageHeader_field6',   '字段6',   1, 0,  80,   0,  40, '宋体', 10, 0, 0, 0, 1, 0, 0, 0),
  ('PageHeader_Prtline1', '页头_线1', 1, 0,  80,   0,   0, '宋体',  9, 0, 0, 0, 0, 0, 1, 1),
  ('PageHeader_GridHade', '网格标头 是否显示标题栏', 1, 0, 0, 0, 320, '宋体', 10, 1, 0, 2, 1, 0, 0, 0),
  ('PageHeader_Prtline2', '页头_线2', 1, 0,   0,   0,   0, '宋体',  9, 0, 0, 0, 0, 0, 1, 1),
  ('Detail_Grid',         '网格内容', 1, 0,  80,   0,   0, '宋体', 10, 0, 0, 0, 1, 0, 0, 0),
  ('Detail_GridLine',     '是否显示网格区域线    （0、显示   1、不显示）', 1, 0, 0, 0, 0, '宋体', 9, 0, 0, 0, 0, 0, 0, 3),
  ('PageFooter_prtline1', '页尾_线1', 1, 0,   0,   0,   0, '宋体',  9, 0, 0, 0, 0, 0, 1, 1),
  ('PageFooter_xiaoji',   '小计',     1, 0,  60,   0,  40, '宋体', 10, 0, 0, 1, 1, 0, 0, 0),
  ('PageFooter_prtline2', '页尾_线2', 1, 0,  40,   0,   0, '宋体',  9, 0, 0, 0, 0, 0, 1, 1),
  ('PageFooter_field1',   '制单人：', 1, 0, 100,   0,  40, '宋体', 10, 0, 0, 0, 1, 0, 0, 0),
  ('PageFooter_field2',   '经办人',   1, 0, 100,   0,  40, '宋体', 10, 0, 0, 0, 1, 0, 0, 0),
  ('PageFooter_field3',   '收货单位(签字)', 1, 0, 100, 0, 40, '宋体', 10, 0, 0, 0, 1, 0, 0, 0),
  ('PageFooter_field4',   '第0页',    1, 0, 100,   0,  40, '宋体',  9, 0, 0, 0, 1, 0, 0, 0);

CREATE TEMP TABLE reportset_forms (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  frmname TEXT NOT NULL,
  title TEXT NOT NULL,
  heads TEXT NOT NULL
);
