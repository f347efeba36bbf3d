-- The registers of other income and expense and of deposits (column 0 the row numbers, the ids available but not
-- shown) and the voucher's line grid. The factory values copy the shipped ones.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'id', 'qtszb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'djh', 'qtszb.djh', 2, '单据编号', 2500, 1, 1, 1, 1, 2500),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'autodjh', 'qtszb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'ywrq', 'qtszb.ywrq', 4, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'yhmc', 'yhzhb.yhmc', 5, '银行账户', 1600, 1, 1, 1, 1, 1500),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'yhzhid', 'qtszb.yhzhid', 6, '账户ID', 800, 1, 0, 1, 0, 800),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'hjje', 'qtszb.hjje', 7, '合计金额', 1400, 2, 1, 1, 1, 1300),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 8, '经办人', 1000, 0, 1, 1, 1, 800),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'zdr', 'qtszb.zdr', 9, '制单人', 1000, 1, 1, 1, 0, 1000),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'dydjh', 'qtszb.dydjh', 10, '对应单据号', 2500, 1, 1, 1, 1, 2300),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'dyautodjh', 'qtszb.dyautodjh', 11, '对应系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 'bz', 'qtszb.bz', 12, '备注', 2500, 1, 1, 1, 0, 2500),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'id', 'cqkb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'djh', 'cqkb.djh', 2, '单据编号', 2500, 1, 1, 1, 1, 2500),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'autodjh', 'cqkb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'ywrq', 'cqkb.ywrq', 4, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'zczhmc', 'yhzhb.yhmc', 5, '转出账户', 1600, 1, 1, 1, 1, 1500),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'zczhid', 'cqkb.zczhid', 6, '转出账户ID', 800, 1, 0, 1, 0, 800),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'zrzhmc', 'yhzhb_1.yhmc', 7, '转入账户', 1600, 1, 1, 1, 1, 1500),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'zrzhid', 'cqkb.zrzhid', 8, '转入账户ID', 800, 1, 0, 1, 0, 800),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'je', 'cqkb.je', 9, '金额', 1400, 2, 1, 1, 1, 1300),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 10, '经办人', 1000, 0, 1, 1, 1, 800),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'zdr', 'cqkb.zdr', 11, '制单人', 1000, 1, 1, 1, 0, 1000),
  ('frmqtgl_cqkgl', 'VSFlexGrid1', 'bz', 'cqkb.bz', 12, '备注', 2500, 1, 1, 1, 0, 2500),
  ('frmqtgl_qtszd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmqtgl_qtszd', 'VSFlexGrid1', 'fymc', 'fymc', 1, '费用名称', 3000, 1, 1, 1, 1, 3000),
  ('frmqtgl_qtszd', 'VSFlexGrid1', 'szlx', 'szlx', 2, '收支类型', 1200, 0, 1, 1, 1, 1200),
  ('frmqtgl_qtszd', 'VSFlexGrid1', 'je', 'je', 3, '金额', 1800, 2, 1, 1, 1, 1800),
  ('frmqtgl_qtszd', 'VSFlexGrid1', 'id', 'id', 4, 'ID', 800, 1, 0, 1, 0, 800);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmqtgl_qtszgl', 'frmqtgl_cqkgl', 'frmqtgl_qtszd');

-- Print layouts: the registers with the period as head text 6; the voucher with number (4) and date (6), and
-- the bare labels of heads 1 and 3.
INSERT INTO reportset_forms (frmname, title, heads) VALUES
  ('frmqtgl_qtszgl', '其他收支管理', '000001'),
  ('frmqtgl_cqkgl', '存取款管理', '000001'),
  ('frmqtgl_qtszd', '收支单', '101101');
