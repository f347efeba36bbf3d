-- The purchase receipt's line grid (column 0 the row numbers; the goods and order ids available but not shown)
-- and the grids of its order picker. The factory values copy the shipped ones.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_cgrkd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_cgrkd', 'VSFlexGrid1', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgrkd', 'VSFlexGrid1', 'spbh', 'spbh', 2, '商品编号', 1300, 1, 1, 1, 1, 1200),
  ('frmjxcgl_cgrkd', 'VSFlexGrid1', 'spmc', 'spmc', 3, '商品名称', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_cgrkd', 'VSFlexGrid1', 'ggxh', 'ggxh', 4, '规格型号', 1200, 1, 1, 1, 1, 1100),
  ('frmjxcgl_cgrkd', 'VSFlexGrid1', 'spdw', 'spdw', 5, '单位', 700, 0, 1, 1, 1, 600),
  ('frmjxcgl_cgrkd', 'VSFlexGrid1', 'sl', 'sl', 6, '数量', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_cgrkd', 'VSFlexGrid1', 'dj', 'dj', 7, '单价', 1200, 2, 1, 1, 1, 1100),
  ('frmjxcgl_cgrkd', 'VSFlexGrid1', 'je', 'je', 8, '金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_cgrkd', 'VSFlexGrid1', 'bz', 'bz', 9, '备注', 1800, 1, 1, 1, 1, 1500),
  ('frmjxcgl_cgrkd', 'VSFlexGrid1', 'yrdjh', 'yrdjh', 10, '定货单号', 2000, 1, 1, 1, 0, 1800),
  ('frmjxcgl_cgrkd', 'VSFlexGrid1', 'yrdhbid', 'yrdhbid', 11, '定货单ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid1', 'djh', 'djh', 2, '单据号', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid1', 'ywrq', 'ywrq', 3, '定货日期', 1200, 0, 1, 1, 1, 1100),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid1', 'jbr', 'jbr', 4, '经办人', 1000, 1, 1, 1, 1, 900),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid1', 'zdr', 'zdr', 5, '制单人', 1000, 1, 1, 1, 1, 900),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid1', 'hjje', 'hjje', 6, '合计金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid1', 'bz', 'bz', 7, '备注', 1800, 1, 1, 1, 1, 1500),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid1', 'wcbz', 'wcbz', 8, '完成标志', 900, 0, 1, 1, 0, 800),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid2', 'id', 'id', 0, 'ID', 0, 1, 0, 1, 0, 0),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid2', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid2', 'spbh', 'spbh', 2, '商品编号', 1300, 1, 1, 1, 1, 1200),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid2', 'spmc', 'spmc', 3, '商品名称', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid2', 'sl', 'sl', 4, '定货数量', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid2', 'dj', 'dj', 5, '单价', 1200, 2, 1, 1, 1, 1100),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid2', 'je', 'je', 6, '金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid2', 'shsl', 'shsl', 7, '已收数量', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_cgrkd_xzdhd', 'VSFlexGrid2', 'bz', 'bz', 8, '备注', 1800, 1, 1, 1, 1, 1500);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjxcgl_cgrkd', 'frmjxcgl_cgrkd_xzdhd');

-- The receipt's print layout: head texts 1, 3, 4 and 6 (supplier, number, supplier contact, date).
INSERT INTO reportset_forms (frmname, title, heads) VALUES ('frmjxcgl_cgrkd', '采购入库单', '101101');
