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

-- Grid layouts of the purchase registers and of the extra-fees dialog. Column 0 holds the row numbers (key hh);
-- the id columns are available but not shown. FieldName is the column's expression in the register's statement,
-- which the document search puts into its conditions. The printed columns of the registers fit an A4 page
-- upright. The factory values copy the shipped ones.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'id', 'cgb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'djh', 'cgb.djh', 2, '单据编号', 2500, 1, 1, 1, 1, 2600),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'autodjh', 'cgb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'ywrq', 'cgb.ywrq', 4, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'dwmc', 'wldwb.dwmc', 5, '供应商', 2200, 1, 1, 1, 1, 1300),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'dwid', 'cgb.dwid', 6, '供应商ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'ckmc', 'ckglb.ckmc', 7, '仓库', 1400, 1, 1, 1, 0, 1400),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'ckid', 'cgb.ckid', 8, '仓库ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'hjje', 'cgb.hjje', 9, '合计金额', 1300, 2, 1, 1, 1, 1100),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'yhhje', 'cgb.yhhje', 10, '优惠后金额', 1300, 2, 1, 1, 1, 1100),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'sfje', 'cgb.sfje', 11, '实付金额', 1300, 2, 1, 1, 1, 1050),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'qkje', 'cgb.qkje', 12, '欠款金额', 1300, 2, 1, 1, 1, 1050),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'fjfy', 'cgb.fjfy', 13, '附加费用', 1100, 2, 1, 1, 0, 1100),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'yhzh', 'yhzhb.yhmc', 14, '付款账户', 1400, 1, 1, 1, 0, 1400),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'yhzhid', 'cgb.yhzhid', 15, '账户ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 16, '经办人', 1000, 0, 1, 1, 1, 700),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'zdr', 'cgb.zdr', 17, '制单人', 1000, 1, 1, 1, 0, 1000),
  ('frmjxcgl_cgrkgl', 'VSFlexGrid1', 'bz', 'cgb.bz', 18, '备注', 2500, 1, 1, 1, 0, 2500),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'id', 'cgb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'djh', 'cgb.djh', 2, '单据编号', 2500, 1, 1, 1, 1, 2600),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'autodjh', 'cgb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'ywrq', 'cgb.ywrq', 4, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'dwmc', 'wldwb.dwmc', 5, '供应商', 2200, 1, 1, 1, 1, 1300),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'dwid', 'cgb.dwid', 6, '供应商ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'ckmc', 'ckglb.ckmc', 7, '退货仓库', 1400, 1, 1, 1, 0, 1400),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'ckid', 'cgb.ckid', 8, '仓库ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'hjje', 'cgb.hjje', 9, '退货合计', 1300, 2, 1, 1, 1, 1100),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'yhhje', 'cgb.yhhje', 10, '优惠后金额', 1300, 2, 1, 1, 1, 1100),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'sfje', 'cgb.sfje', 11, '实付退货款', 1300, 2, 1, 1, 1, 1100),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'qkje', 'cgb.qkje', 12, '欠款金额', 1300, 2, 1, 1, 1, 1050),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'fjfy', 'cgb.fjfy', 13, '附加费用', 1100, 2, 1, 1, 0, 1100),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'yhzh', 'yhzhb.yhmc', 14, '付款账户', 1400, 1, 1, 1, 0, 1400),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'yhzhid', 'cgb.yhzhid', 15, '账户ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 16, '经办人', 1000, 0, 1, 1, 1, 700),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'zdr', 'cgb.zdr', 17, '制单人', 1000, 1, 1, 1, 0, 1000),
  ('frmjxcgl_cgthgl', 'VSFlexGrid1', 'bz', 'cgb.bz', 18, '备注', 2500, 1, 1, 1, 0, 2500),
  ('frmjxcgl_fjfy', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 600),
  ('frmjxcgl_fjfy', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_fjfy', 'VSFlexGrid1', 'fymc', 'fymc', 2, '费用名称', 2200, 1, 1, 1, 1, 2200),
  ('frmjxcgl_fjfy', 'VSFlexGrid1', 'szlx', 'szlx', 3, '类型', 1000, 0, 1, 1, 1, 1000),
  ('frmjxcgl_fjfy', 'VSFlexGrid1', 'je', 'je', 4, '金额', 1600, 2, 1, 1, 1, 1600);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjxcgl_cgrkgl', 'frmjxcgl_cgthgl', 'frmjxcgl_fjfy');

-- Print layouts of the purchase registers: a title and the period as head text 6.
INSERT INTO reportset_forms (frmname, title, heads) VALUES
  ('frmjxcgl_cgrkgl', '采购入库管理', '000001'),
  ('frmjxcgl_cgthgl', '采购退货管理', '000001');

-- The purchase order's line grid (column 0 the row numbers; the goods id available but not shown) and the order
-- register. FieldName of the register is the column's expression in its statement, for the document search.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_cgdhd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_cgdhd', 'VSFlexGrid1', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgdhd', 'VSFlexGrid1', 'spbh', 'spbh', 2, '商品编号', 1300, 1, 1, 1, 1, 1200),
  ('frmjxcgl_cgdhd', 'VSFlexGrid1', 'spmc', 'spmc', 3, '商品名称', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_cgdhd', 'VSFlexGrid1', 'ggxh', 'ggxh', 4, '规格型号', 1200, 1, 1, 1, 1, 1100),
  ('frmjxcgl_cgdhd', 'VSFlexGrid1', 'spdw', 'spdw', 5, '单位', 700, 0, 1, 1, 1, 600),
  ('frmjxcgl_cgdhd', 'VSFlexGrid1', 'sl', 'sl', 6, '订货数量', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_cgdhd', 'VSFlexGrid1', 'shsl', 'shsl', 7, '已收数量', 1100, 2, 1, 1, 0, 1000),
  ('frmjxcgl_cgdhd', 'VSFlexGrid1', 'dj', 'dj', 8, '单价', 1200, 2, 1, 1, 1, 1100),
  ('frmjxcgl_cgdhd', 'VSFlexGrid1', 'je', 'je', 9, '金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_cgdhd', 'VSFlexGrid1', 'bz', 'bz', 10, '备注', 1800, 1, 1, 1, 1, 1500),
  ('frmjxcgl_cgdhgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_cgdhgl', 'VSFlexGrid1', 'id', 'dhb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgdhgl', 'VSFlexGrid1', 'djh', 'dhb.djh', 2, '单据编号', 2500, 1, 1, 1, 1, 2600),
  ('frmjxcgl_cgdhgl', 'VSFlexGrid1', 'autodjh', 'dhb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmjxcgl_cgdhgl', 'VSFlexGrid1', 'ywrq', 'dhb.ywrq', 4, '交货日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_cgdhgl', 'VSFlexGrid1', 'dwmc', 'wldwb.dwmc', 5, '供应商', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_cgdhgl', 'VSFlexGrid1', 'dwid', 'dhb.dwid', 6, '供应商ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgdhgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 7, '经办人', 1000, 0, 1, 1, 1, 900),
  ('frmjxcgl_cgdhgl', 'VSFlexGrid1', 'zdr', 'dhb.zdr', 8, '制单人', 1000, 1, 1, 1, 1, 900),
  ('frmjxcgl_cgdhgl', 'VSFlexGrid1', 'hjje', 'dhb.hjje', 9, '合计金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_cgdhgl', 'VSFlexGrid1', 'bz', 'dhb.bz', 10, '备注', 2500, 1, 1, 1, 0, 2500);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjxcgl_cgdhd', 'frmjxcgl_cgdhgl');

-- Print layouts of the order: head texts 1, 3, 4 and 6 (supplier, number, delivery, date); of its register: the
-- period as head text 6.
INSERT INTO reportset_forms (frmname, title, heads) VALUES
  ('frmjxcgl_cgdhd', '采购订货单', '101101'),
  ('frmjxcgl_cgdhgl', '采购订货管理', '000001');

-- The purchase return's line grid (column 0 the row numbers; the goods id available but not shown).
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_cgthd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_cgthd', 'VSFlexGrid1', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_cgthd', 'VSFlexGrid1', 'spbh', 'spbh', 2, '商品编号', 1300, 1, 1, 1, 1, 1200),
  ('frmjxcgl_cgthd', 'VSFlexGrid1', 'spmc', 'spmc', 3, '商品名称', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_cgthd', 'VSFlexGrid1', 'ggxh', 'ggxh', 4, '规格型号', 1200, 1, 1, 1, 1, 1100),
  ('frmjxcgl_cgthd', 'VSFlexGrid1', 'spdw', 'spdw', 5, '单位', 700, 0, 1, 1, 1, 600),
  ('frmjxcgl_cgthd', 'VSFlexGrid1', 'sl', 'sl', 6, '退货数量', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_cgthd', 'VSFlexGrid1', 'dj', 'dj', 7, '退货单价', 1200, 2, 1, 1, 1, 1100),
  ('frmjxcgl_cgthd', 'VSFlexGrid1', 'je', 'je', 8, '金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_cgthd', 'VSFlexGrid1', 'bz', 'bz', 9, '备注', 1800, 1, 1, 1, 1, 1500);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName = 'frmjxcgl_cgthd';

-- The return's print layout: head texts 1, 3, 4 and 6 (supplier, number, supplier contact, date).
INSERT INTO reportset_forms (frmname, title, heads) VALUES ('frmjxcgl_cgthd', '采购退货单', '101101');
-- The payment voucher's documents grid (column 0 the row numbers; the document's id and kind available but not
-- shown) and the payment register (the id columns available but not shown; FieldName as in its statement).
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_fkd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_fkd', 'VSFlexGrid1', 'cgbid', 'cgbid', 1, '单据ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_fkd', 'VSFlexGrid1', 'djlx', 'djlx', 2, '单据类型', 800, 0, 0, 1, 0, 800),
  ('frmjxcgl_fkd', 'VSFlexGrid1', 'djh', 'djh', 3, '单据编号', 2300, 1, 1, 1, 1, 2200),
  ('frmjxcgl_fkd', 'VSFlexGrid1', 'autodjh', 'autodjh', 4, '系统单号', 2100, 1, 0, 1, 0, 2000),
  ('frmjxcgl_fkd', 'VSFlexGrid1', 'ywrq', 'ywrq', 5, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_fkd', 'VSFlexGrid1', 'jbr', 'jbr', 6, '经办人', 1000, 0, 1, 1, 1, 800),
  ('frmjxcgl_fkd', 'VSFlexGrid1', 'yhhje', 'yhhje', 7, '单据金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_fkd', 'VSFlexGrid1', 'yfje', 'yfje', 8, '已付金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_fkd', 'VSFlexGrid1', 'wfje', 'wfje', 9, '未付金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_fkd', 'VSFlexGrid1', 'bcfk', 'bcfk', 10, '本次付款', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_fkd', 'VSFlexGrid1', 'bz', 'bz', 11, '备注', 1800, 1, 0, 1, 0, 1500),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'id', 'fkb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'djh', 'fkb.djh', 2, '单据编号', 2300, 1, 1, 1, 1, 2300),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'autodjh', 'fkb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'ywrq', 'fkb.ywrq', 4, '付款日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'gysmc', 'wldwb.dwmc', 5, '供应商', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'dwid', 'fkb.dwid', 6, '供应商ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'fkje', 'fkb.fkje', 7, '付款金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'yhzh', 'yhzhb.yhmc', 8, '付款账户', 1400, 1, 1, 1, 1, 1300),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'yhzhid', 'fkb.yhzhid', 9, '账户ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 10, '经办人', 1000, 0, 1, 1, 1, 800),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'zdr', 'fkb.zdr', 11, '制单人', 1000, 1, 1, 1, 0, 1000),
  ('frmjxcgl_fkdgl', 'VSFlexGrid1', 'bz', 'fkb.bz', 12, '备注', 2500, 1, 1, 1, 1, 2000);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjxcgl_fkd', 'frmjxcgl_fkdgl');

-- Print layouts: the voucher heads supplier, number, supplier contact and date; the register its period.
INSERT INTO reportset_forms (frmname, title, heads) VALUES
  ('frmjxcgl_fkd', '付款单', '101101'),
  ('frmjxcgl_fkdgl', '付款单管理', '000001');
