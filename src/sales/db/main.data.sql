-- The sales delivery's line grid (column 0 the row numbers; the goods and order ids available but not shown)
-- and the grids of its order picker. The factory values copy the shipped ones.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_xsckd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_xsckd', 'VSFlexGrid1', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsckd', 'VSFlexGrid1', 'spbh', 'spbh', 2, '商品编号', 1300, 1, 1, 1, 1, 1200),
  ('frmjxcgl_xsckd', 'VSFlexGrid1', 'spmc', 'spmc', 3, '商品名称', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_xsckd', 'VSFlexGrid1', 'ggxh', 'ggxh', 4, '规格型号', 1200, 1, 1, 1, 1, 1100),
  ('frmjxcgl_xsckd', 'VSFlexGrid1', 'spdw', 'spdw', 5, '单位', 700, 0, 1, 1, 1, 600),
  ('frmjxcgl_xsckd', 'VSFlexGrid1', 'sl', 'sl', 6, '数量', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_xsckd', 'VSFlexGrid1', 'dj', 'dj', 7, '单价', 1200, 2, 1, 1, 1, 1100),
  ('frmjxcgl_xsckd', 'VSFlexGrid1', 'je', 'je', 8, '金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_xsckd', 'VSFlexGrid1', 'bz', 'bz', 9, '备注', 1800, 1, 1, 1, 1, 1500),
  ('frmjxcgl_xsckd', 'VSFlexGrid1', 'yrdjh', 'yrdjh', 10, '定货单号', 2000, 1, 1, 1, 0, 1800),
  ('frmjxcgl_xsckd', 'VSFlexGrid1', 'yrdhbid', 'yrdhbid', 11, '定货单ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid1', 'id', 'id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid1', 'djh', 'djh', 2, '单据号', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid1', 'ywrq', 'ywrq', 3, '定货日期', 1200, 0, 1, 1, 1, 1100),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid1', 'jbr', 'jbr', 4, '经办人', 1000, 1, 1, 1, 1, 900),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid1', 'zdr', 'zdr', 5, '制单人', 1000, 1, 1, 1, 1, 900),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid1', 'hjje', 'hjje', 6, '合计金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid1', 'bz', 'bz', 7, '备注', 1800, 1, 1, 1, 1, 1500),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid1', 'wcbz', 'wcbz', 8, '完成标志', 900, 0, 1, 1, 0, 800),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid2', 'id', 'id', 0, 'ID', 0, 1, 0, 1, 0, 0),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid2', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid2', 'spbh', 'spbh', 2, '商品编号', 1300, 1, 1, 1, 1, 1200),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid2', 'spmc', 'spmc', 3, '商品名称', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid2', 'sl', 'sl', 4, '定货数量', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid2', 'dj', 'dj', 5, '单价', 1200, 2, 1, 1, 1, 1100),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid2', 'je', 'je', 6, '金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid2', 'shsl', 'shsl', 7, '已发数量', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_xsckd_xzdhd', 'VSFlexGrid2', 'bz', 'bz', 8, '备注', 1800, 1, 1, 1, 1, 1500);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjxcgl_xsckd', 'frmjxcgl_xsckd_xzdhd');

-- The delivery's print layout: head texts 1, 3, 4 and 6 (customer, number, customer contact, date).
INSERT INTO reportset_forms (frmname, title, heads) VALUES ('frmjxcgl_xsckd', '销售出库单', '101101');

-- Grid layouts of the sales registers. Column 0 holds the row numbers (key hh); the id columns are available but
-- not shown. FieldName is the column's expression in the register's statement, which the document search puts
-- into its conditions. The printed columns fit an A4 page upright. The factory values copy the shipped ones.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'id', 'xsb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'djh', 'xsb.djh', 2, '单据编号', 2500, 1, 1, 1, 1, 2600),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'autodjh', 'xsb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'ywrq', 'xsb.ywrq', 4, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'dwmc', 'wldwb.dwmc', 5, '客户', 2200, 1, 1, 1, 1, 1300),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'dwid', 'xsb.dwid', 6, '客户ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'ckmc', 'ckglb.ckmc', 7, '出货仓库', 1400, 1, 1, 1, 0, 1400),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'ckid', 'xsb.ckid', 8, '仓库ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'hjje', 'xsb.hjje', 9, '销售合计', 1300, 2, 1, 1, 1, 1100),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'yhhje', 'xsb.yhhje', 10, '优惠后金额', 1300, 2, 1, 1, 1, 1100),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'sfje', 'xsb.sfje', 11, '实收金额', 1300, 2, 1, 1, 1, 1050),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'qkje', 'xsb.qkje', 12, '欠款金额', 1300, 2, 1, 1, 1, 1050),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'fjfy', 'xsb.fjfy', 13, '附加费用', 1100, 2, 1, 1, 0, 1100),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'yhzh', 'yhzhb.yhmc', 14, '收款账户', 1400, 1, 1, 1, 0, 1400),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'yhzhid', 'xsb.yhzhid', 15, '账户ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 16, '经办人', 1000, 0, 1, 1, 1, 700),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'zdr', 'xsb.zdr', 17, '制单人', 1000, 1, 1, 1, 0, 1000),
  ('frmjxcgl_xsckgl', 'VSFlexGrid1', 'bz', 'xsb.bz', 18, '备注', 2500, 1, 1, 1, 0, 2500),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'id', 'xsb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'djh', 'xsb.djh', 2, '单据编号', 2500, 1, 1, 1, 1, 2600),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'autodjh', 'xsb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'ywrq', 'xsb.ywrq', 4, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'dwmc', 'wldwb.dwmc', 5, '客户', 2200, 1, 1, 1, 1, 1300),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'dwid', 'xsb.dwid', 6, '客户ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'ckmc', 'ckglb.ckmc', 7, '退货仓库', 1400, 1, 1, 1, 0, 1400),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'ckid', 'xsb.ckid', 8, '仓库ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'hjje', 'xsb.hjje', 9, '退货合计', 1300, 2, 1, 1, 1, 1100),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'yhhje', 'xsb.yhhje', 10, '优惠后金额', 1300, 2, 1, 1, 1, 1100),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'sfje', 'xsb.sfje', 11, '实退金额', 1300, 2, 1, 1, 1, 1050),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'qkje', 'xsb.qkje', 12, '欠款金额', 1300, 2, 1, 1, 1, 1050),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'fjfy', 'xsb.fjfy', 13, '附加费用', 1100, 2, 1, 1, 0, 1100),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'yhzh', 'yhzhb.yhmc', 14, '退款账户', 1400, 1, 1, 1, 0, 1400),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'yhzhid', 'xsb.yhzhid', 15, '账户ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 16, '经办人', 1000, 0, 1, 1, 1, 700),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'zdr', 'xsb.zdr', 17, '制单人', 1000, 1, 1, 1, 0, 1000),
  ('frmjxcgl_xsthgl', 'VSFlexGrid1', 'bz', 'xsb.bz', 18, '备注', 2500, 1, 1, 1, 0, 2500);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjxcgl_xsckgl', 'frmjxcgl_xsthgl');

-- Print layouts of the sales registers: a title and the period as head text 6.
INSERT INTO reportset_forms (frmname, title, heads) VALUES
  ('frmjxcgl_xsckgl', '销售出库管理', '000001'),
  ('frmjxcgl_xsthgl', '销售退货管理', '000001');

-- The receipt voucher's documents grid (column 0 the row numbers; the document's id and kind available but not
-- shown), the receipt register (the id columns available but not shown; FieldName as in its statement), the
-- retail sale's line grid and the retail register (nine and fifteen keys).
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_skd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_skd', 'VSFlexGrid1', 'xsbid', 'xsbid', 1, '单据ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_skd', 'VSFlexGrid1', 'djlx', 'djlx', 2, '单据类型', 800, 0, 0, 1, 0, 800),
  ('frmjxcgl_skd', 'VSFlexGrid1', 'djh', 'djh', 3, '单据编号', 2300, 1, 1, 1, 1, 2200),
  ('frmjxcgl_skd', 'VSFlexGrid1', 'autodjh', 'autodjh', 4, '系统单号', 2100, 1, 0, 1, 0, 2000),
  ('frmjxcgl_skd', 'VSFlexGrid1', 'ywrq', 'ywrq', 5, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_skd', 'VSFlexGrid1', 'jbr', 'jbr', 6, '经办人', 1000, 0, 1, 1, 1, 800),
  ('frmjxcgl_skd', 'VSFlexGrid1', 'yhhje', 'yhhje', 7, '单据金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_skd', 'VSFlexGrid1', 'yfje', 'yfje', 8, '已收金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_skd', 'VSFlexGrid1', 'wfje', 'wfje', 9, '未收金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_skd', 'VSFlexGrid1', 'bcfk', 'bcfk', 10, '本次收款', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_skd', 'VSFlexGrid1', 'bz', 'bz', 11, '备注', 1800, 1, 0, 1, 0, 1500),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'id', 'skb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'djh', 'skb.djh', 2, '单据编号', 2300, 1, 1, 1, 1, 2300),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'autodjh', 'skb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'ywrq', 'skb.ywrq', 4, '收款日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'khmc', 'wldwb.dwmc', 5, '客户', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'dwid', 'skb.dwid', 6, '客户ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'fkje', 'skb.fkje', 7, '收款金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'yhzh', 'yhzhb.yhmc', 8, '收款账户', 1400, 1, 1, 1, 1, 1300),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'yhzhid', 'skb.yhzhid', 9, '账户ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 10, '经办人', 1000, 0, 1, 1, 1, 800),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'zdr', 'skb.zdr', 11, '制单人', 1000, 1, 1, 1, 0, 1000),
  ('frmjxcgl_skdgl', 'VSFlexGrid1', 'bz', 'skb.bz', 12, '备注', 2500, 1, 1, 1, 1, 2000),
  ('frmjxcgl_lsckd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_lsckd', 'VSFlexGrid1', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_lsckd', 'VSFlexGrid1', 'spbh', 'spbh', 2, '商品编号', 1300, 1, 1, 1, 1, 1200),
  ('frmjxcgl_lsckd', 'VSFlexGrid1', 'spmc', 'spmc', 3, '商品名称', 2600, 1, 1, 1, 1, 2300),
  ('frmjxcgl_lsckd', 'VSFlexGrid1', 'ggxh', 'ggxh', 4, '规格型号', 1200, 1, 1, 1, 1, 1100),
  ('frmjxcgl_lsckd', 'VSFlexGrid1', 'spdw', 'spdw', 5, '单位', 700, 0, 1, 1, 1, 600),
  ('frmjxcgl_lsckd', 'VSFlexGrid1', 'sl', 'sl', 6, '数量', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_lsckd', 'VSFlexGrid1', 'dj', 'dj', 7, '单价', 1200, 2, 1, 1, 1, 1100),
  ('frmjxcgl_lsckd', 'VSFlexGrid1', 'je', 'je', 8, '金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_lsckd', 'VSFlexGrid1', 'bz', 'bz', 9, '备注', 1800, 1, 1, 1, 1, 1500),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'id', 'xsb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'djh', 'xsb.djh', 2, '单据编号', 2500, 1, 1, 1, 1, 2600),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'autodjh', 'xsb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'ywrq', 'xsb.ywrq', 4, '销售日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'dwmc', 'wldwb.dwmc', 5, '客户', 1600, 1, 1, 1, 0, 1300),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'dwid', 'xsb.dwid', 6, '客户ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'ckmc', 'ckglb.ckmc', 7, '出货仓库', 1400, 1, 1, 1, 1, 1400),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'ckid', 'xsb.ckid', 8, '仓库ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'hjje', 'xsb.hjje', 9, '零售合计', 1300, 2, 1, 1, 1, 1200),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'yhhje', 'xsb.yhhje', 10, '优惠后金额', 1300, 2, 1, 1, 1, 1200),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'yhzh', 'yhzhb.yhmc', 11, '收款账户', 1400, 1, 1, 1, 1, 1400),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'yhzhid', 'xsb.yhzhid', 12, '账户ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 13, '经办人', 1000, 0, 1, 1, 1, 800),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'zdr', 'xsb.zdr', 14, '制单人', 1000, 1, 1, 1, 0, 1000),
  ('frmjxcgl_lsckgl', 'VSFlexGrid1', 'bz', 'xsb.bz', 15, '备注', 2500, 1, 1, 1, 1, 2200);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjxcgl_skd', 'frmjxcgl_skdgl', 'frmjxcgl_lsckd', 'frmjxcgl_lsckgl');

-- Print layouts: the documents head customer, number, customer contact and date; the registers their period.
INSERT INTO reportset_forms (frmname, title, heads) VALUES
  ('frmjxcgl_skd', '收款单', '101101'),
  ('frmjxcgl_skdgl', '收款单管理', '000001'),
  ('frmjxcgl_lsckd', '零售出库单', '101101'),
  ('frmjxcgl_lsckgl', '零售出库管理', '000001');

-- The sales return's line grid (column 0 the row numbers; the goods id available but not shown).
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_xsthd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_xsthd', 'VSFlexGrid1', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsthd', 'VSFlexGrid1', 'spbh', 'spbh', 2, '商品编号', 1300, 1, 1, 1, 1, 1200),
  ('frmjxcgl_xsthd', 'VSFlexGrid1', 'spmc', 'spmc', 3, '商品名称', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_xsthd', 'VSFlexGrid1', 'ggxh', 'ggxh', 4, '规格型号', 1200, 1, 1, 1, 1, 1100),
  ('frmjxcgl_xsthd', 'VSFlexGrid1', 'spdw', 'spdw', 5, '单位', 700, 0, 1, 1, 1, 600),
  ('frmjxcgl_xsthd', 'VSFlexGrid1', 'sl', 'sl', 6, '退货数量', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_xsthd', 'VSFlexGrid1', 'dj', 'dj', 7, '退货单价', 1200, 2, 1, 1, 1, 1100),
  ('frmjxcgl_xsthd', 'VSFlexGrid1', 'je', 'je', 8, '金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_xsthd', 'VSFlexGrid1', 'bz', 'bz', 9, '备注', 1800, 1, 1, 1, 1, 1500);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName = 'frmjxcgl_xsthd';

-- The return's print layout: head texts 1, 3, 4 and 6 (customer, number, customer contact, date).
INSERT INTO reportset_forms (frmname, title, heads) VALUES ('frmjxcgl_xsthd', '销售退货单', '101101');

-- The sales order's line grid (column 0 the row numbers; the goods id available but not shown) and the order
-- register. FieldName of the register is the column's expression in its statement, for the document search.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_xsdhd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_xsdhd', 'VSFlexGrid1', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsdhd', 'VSFlexGrid1', 'spbh', 'spbh', 2, '商品编号', 1300, 1, 1, 1, 1, 1200),
  ('frmjxcgl_xsdhd', 'VSFlexGrid1', 'spmc', 'spmc', 3, '商品名称', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_xsdhd', 'VSFlexGrid1', 'ggxh', 'ggxh', 4, '规格型号', 1200, 1, 1, 1, 1, 1100),
  ('frmjxcgl_xsdhd', 'VSFlexGrid1', 'spdw', 'spdw', 5, '单位', 700, 0, 1, 1, 1, 600),
  ('frmjxcgl_xsdhd', 'VSFlexGrid1', 'sl', 'sl', 6, '订货数量', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_xsdhd', 'VSFlexGrid1', 'shsl', 'shsl', 7, '已发数量', 1100, 2, 1, 1, 0, 1000),
  ('frmjxcgl_xsdhd', 'VSFlexGrid1', 'dj', 'dj', 8, '单价', 1200, 2, 1, 1, 1, 1100),
  ('frmjxcgl_xsdhd', 'VSFlexGrid1', 'je', 'je', 9, '金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_xsdhd', 'VSFlexGrid1', 'bz', 'bz', 10, '备注', 1800, 1, 1, 1, 1, 1500),
  ('frmjxcgl_xsdhgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_xsdhgl', 'VSFlexGrid1', 'id', 'dhb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsdhgl', 'VSFlexGrid1', 'djh', 'dhb.djh', 2, '单据编号', 2500, 1, 1, 1, 1, 2600),
  ('frmjxcgl_xsdhgl', 'VSFlexGrid1', 'autodjh', 'dhb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmjxcgl_xsdhgl', 'VSFlexGrid1', 'ywrq', 'dhb.ywrq', 4, '交货日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_xsdhgl', 'VSFlexGrid1', 'dwmc', 'wldwb.dwmc', 5, '客户', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_xsdhgl', 'VSFlexGrid1', 'dwid', 'dhb.dwid', 6, '客户ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_xsdhgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 7, '经办人', 1000, 0, 1, 1, 1, 900),
  ('frmjxcgl_xsdhgl', 'VSFlexGrid1', 'zdr', 'dhb.zdr', 8, '制单人', 1000, 1, 1, 1, 1, 900),
  ('frmjxcgl_xsdhgl', 'VSFlexGrid1', 'hjje', 'dhb.hjje', 9, '合计金额', 1400, 2, 1, 1, 1, 1300),
  ('frmjxcgl_xsdhgl', 'VSFlexGrid1', 'bz', 'dhb.bz', 10, '备注', 2500, 1, 1, 1, 0, 2500);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjxcgl_xsdhd', 'frmjxcgl_xsdhgl');

-- Print layouts of the order: head texts 1, 3, 4 and 6 (customer, number, delivery, date); of its register: the
-- period as head text 6.
INSERT INTO reportset_forms (frmname, title, heads) VALUES
  ('frmjxcgl_xsdhd', '销售订货单', '101101'),
  ('frmjxcgl_xsdhgl', '销售订货管理', '000001');
