-- The line grids of the loss/overage and transfer documents (column 0 the row numbers; the goods id available but
-- not shown; one column left free) and their registers. FieldName of a register column is its expression in the
-- register's statement, which the document search puts into its conditions. The factory values copy the shipped
-- ones.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_bsbyd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_bsbyd', 'VSFlexGrid1', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_bsbyd', 'VSFlexGrid1', 'spbh', 'spbh', 2, '商品编号', 1400, 1, 1, 1, 1, 1400),
  ('frmjxcgl_bsbyd', 'VSFlexGrid1', 'spmc', 'spmc', 3, '商品名称', 2500, 1, 1, 1, 1, 2500),
  ('frmjxcgl_bsbyd', 'VSFlexGrid1', 'ggxh', 'ggxh', 4, '规格型号', 1400, 1, 1, 1, 1, 1300),
  ('frmjxcgl_bsbyd', 'VSFlexGrid1', 'spdw', 'spdw', 5, '单位', 700, 0, 1, 1, 1, 700),
  ('frmjxcgl_bsbyd', 'VSFlexGrid1', 'sl', 'sl', 6, '数量', 1200, 2, 1, 1, 1, 1200),
  ('frmjxcgl_bsbyd', 'VSFlexGrid1', 'bz', 'bz', 7, '备注', 2000, 1, 1, 1, 1, 2000),
  ('frmjxcgl_ckdbd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_ckdbd', 'VSFlexGrid1', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_ckdbd', 'VSFlexGrid1', 'spbh', 'spbh', 2, '商品编号', 1400, 1, 1, 1, 1, 1400),
  ('frmjxcgl_ckdbd', 'VSFlexGrid1', 'spmc', 'spmc', 3, '商品名称', 2500, 1, 1, 1, 1, 2500),
  ('frmjxcgl_ckdbd', 'VSFlexGrid1', 'ggxh', 'ggxh', 4, '规格型号', 1400, 1, 1, 1, 1, 1300),
  ('frmjxcgl_ckdbd', 'VSFlexGrid1', 'spdw', 'spdw', 5, '单位', 700, 0, 1, 1, 1, 700),
  ('frmjxcgl_ckdbd', 'VSFlexGrid1', 'sl', 'sl', 6, '数量', 1200, 2, 1, 1, 1, 1200),
  ('frmjxcgl_ckdbd', 'VSFlexGrid1', 'bz', 'bz', 7, '备注', 2000, 1, 1, 1, 1, 2000),
  ('frmjxcgl_bsbygl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_bsbygl', 'VSFlexGrid1', 'id', 'bsbyb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_bsbygl', 'VSFlexGrid1', 'djh', 'bsbyb.djh', 2, '单据编号', 2500, 1, 1, 1, 1, 2600),
  ('frmjxcgl_bsbygl', 'VSFlexGrid1', 'autodjh', 'bsbyb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmjxcgl_bsbygl', 'VSFlexGrid1', 'ywrq', 'bsbyb.ywrq', 4, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_bsbygl', 'VSFlexGrid1', 'djlx', 'bsbyb.djlx', 5, '单据类型', 1000, 0, 1, 1, 1, 900),
  ('frmjxcgl_bsbygl', 'VSFlexGrid1', 'ckmc', 'ckglb.ckmc', 6, '仓库', 1600, 1, 1, 1, 1, 1500),
  ('frmjxcgl_bsbygl', 'VSFlexGrid1', 'ckid', 'bsbyb.ckid', 7, '仓库ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_bsbygl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 8, '经办人', 1000, 0, 1, 1, 1, 900),
  ('frmjxcgl_bsbygl', 'VSFlexGrid1', 'zdr', 'bsbyb.zdr', 9, '制单人', 1000, 1, 1, 1, 1, 900),
  ('frmjxcgl_bsbygl', 'VSFlexGrid1', 'fjfy', 'bsbyb.fjfy', 10, '附加费用', 1100, 2, 1, 1, 1, 1100),
  ('frmjxcgl_bsbygl', 'VSFlexGrid1', 'bz', 'bsbyb.bz', 11, '备注', 2500, 1, 1, 1, 0, 2500),
  ('frmjxcgl_ckdbgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_ckdbgl', 'VSFlexGrid1', 'id', 'ckdbb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_ckdbgl', 'VSFlexGrid1', 'djh', 'ckdbb.djh', 2, '单据编号', 2500, 1, 1, 1, 1, 2600),
  ('frmjxcgl_ckdbgl', 'VSFlexGrid1', 'ywrq', 'ckdbb.ywrq', 3, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_ckdbgl', 'VSFlexGrid1', 'fhck', 'ckglb.ckmc', 4, '发货仓库', 1600, 1, 1, 1, 1, 1500),
  ('frmjxcgl_ckdbgl', 'VSFlexGrid1', 'shck', 'ckglb_1.ckmc', 5, '收货仓库', 1600, 1, 1, 1, 1, 1500),
  ('frmjxcgl_ckdbgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 6, '经办人', 1000, 0, 1, 1, 1, 900),
  ('frmjxcgl_ckdbgl', 'VSFlexGrid1', 'zdr', 'ckdbb.zdr', 7, '制单人', 1000, 1, 1, 1, 1, 900),
  ('frmjxcgl_ckdbgl', 'VSFlexGrid1', 'fjfy', 'ckdbb.fjfy', 8, '附加费用', 1100, 2, 1, 1, 1, 1100),
  ('frmjxcgl_ckdbgl', 'VSFlexGrid1', 'bz', 'ckdbb.bz', 9, '备注', 2500, 1, 1, 1, 0, 2500);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjxcgl_bsbyd', 'frmjxcgl_ckdbd', 'frmjxcgl_bsbygl', 'frmjxcgl_ckdbgl');

-- Print layouts: the loss document heads its number, its type with the warehouse and its date; the transfer its
-- two warehouses, number and date; the registers their period.
INSERT INTO reportset_forms (frmname, title, heads) VALUES
  ('frmjxcgl_bsbyd', '报损报溢单', '001101'),
  ('frmjxcgl_ckdbd', '仓库调拨单', '101101'),
  ('frmjxcgl_bsbygl', '报损报溢管理', '000001'),
  ('frmjxcgl_ckdbgl', '仓库调拨管理', '000001');

-- The other in/out document's lines (goods id not shown) and its register, whose layout keeps the id and the
-- system number the delete and modify read.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_qtcrkd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_qtcrkd', 'VSFlexGrid1', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_qtcrkd', 'VSFlexGrid1', 'spbh', 'spbh', 2, '商品编号', 1400, 1, 1, 1, 1, 1400),
  ('frmjxcgl_qtcrkd', 'VSFlexGrid1', 'spmc', 'spmc', 3, '商品名称', 2500, 1, 1, 1, 1, 2500),
  ('frmjxcgl_qtcrkd', 'VSFlexGrid1', 'ggxh', 'ggxh', 4, '规格型号', 1400, 1, 1, 1, 1, 1300),
  ('frmjxcgl_qtcrkd', 'VSFlexGrid1', 'spdw', 'spdw', 5, '单位', 700, 0, 1, 1, 1, 700),
  ('frmjxcgl_qtcrkd', 'VSFlexGrid1', 'sl', 'sl', 6, '数量', 1200, 2, 1, 1, 1, 1200),
  ('frmjxcgl_qtcrkd', 'VSFlexGrid1', 'dj', 'dj', 7, '单价', 1200, 2, 1, 1, 1, 1200),
  ('frmjxcgl_qtcrkd', 'VSFlexGrid1', 'je', 'je', 8, '金额', 1400, 2, 1, 1, 1, 1400),
  ('frmjxcgl_qtcrkd', 'VSFlexGrid1', 'bz', 'bz', 9, '备注', 2000, 1, 1, 1, 1, 2000),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'id', 'qtcrkb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'djh', 'qtcrkb.djh', 2, '单据编号', 2500, 1, 1, 1, 1, 2600),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'autodjh', 'qtcrkb.autodjh', 3, '系统单号', 2100, 1, 0, 1, 0, 2100),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'lxmc', 'qtcrkb_lx.lxmc', 4, '出/入库类型', 1300, 1, 1, 1, 1, 1200),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'ywrq', 'qtcrkb.ywrq', 5, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'ckmc', 'ckglb.ckmc', 6, '仓库', 1600, 1, 1, 1, 1, 1500),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'ckid', 'qtcrkb.ckid', 7, '仓库ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 8, '经办人', 1000, 0, 1, 1, 1, 900),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'zdr', 'qtcrkb.zdr', 9, '制单人', 1000, 1, 1, 1, 1, 900),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'fjfy', 'qtcrkb.fjfy', 10, '附加费用', 1100, 2, 1, 1, 1, 1100),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'hjje', 'qtcrkb.hjje', 11, '合计金额', 1300, 2, 1, 1, 1, 1300),
  ('frmjxcgl_qtcrkgl', 'VSFlexGrid1', 'bz', 'qtcrkb.bz', 12, '备注', 2500, 1, 1, 1, 0, 2500);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjxcgl_qtcrkd', 'frmjxcgl_qtcrkgl');
INSERT INTO reportset_forms (frmname, title, heads) VALUES
  ('frmjxcgl_qtcrkd', '其它出入库单', '001101'),
  ('frmjxcgl_qtcrkgl', '其它出/入库管理', '000001');

-- The assembly document's two line grids (consumed, produced) with the same keys at the same places, and its
-- register. The document prints through its own report; the register heads its period.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_spczd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 500, 0, 1, 1, 1, 500),
  ('frmjxcgl_spczd', 'VSFlexGrid1', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_spczd', 'VSFlexGrid1', 'spbh', 'spbh', 2, '商品编号', 1100, 1, 1, 1, 1, 1100),
  ('frmjxcgl_spczd', 'VSFlexGrid1', 'spmc', 'spmc', 3, '商品名称', 2000, 1, 1, 1, 1, 2000),
  ('frmjxcgl_spczd', 'VSFlexGrid1', 'ggxh', 'ggxh', 4, '规格型号', 1100, 1, 1, 1, 1, 1100),
  ('frmjxcgl_spczd', 'VSFlexGrid1', 'spdw', 'spdw', 5, '单位', 600, 0, 1, 1, 1, 600),
  ('frmjxcgl_spczd', 'VSFlexGrid1', 'sl', 'sl', 6, '数量', 1000, 2, 1, 1, 1, 1000),
  ('frmjxcgl_spczd', 'VSFlexGrid1', 'dj', 'dj', 7, '单价', 1100, 2, 1, 1, 1, 1100),
  ('frmjxcgl_spczd', 'VSFlexGrid1', 'je', 'je', 8, '金额', 1300, 2, 1, 1, 1, 1300),
  ('frmjxcgl_spczd', 'VSFlexGrid1', 'bz', 'bz', 9, '备注', 1400, 1, 1, 1, 1, 1400),
  ('frmjxcgl_spczd', 'VSFlexGrid2', 'hh', 'hh', 0, '序号', 500, 0, 1, 1, 1, 500),
  ('frmjxcgl_spczd', 'VSFlexGrid2', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_spczd', 'VSFlexGrid2', 'spbh', 'spbh', 2, '商品编号', 1100, 1, 1, 1, 1, 1100),
  ('frmjxcgl_spczd', 'VSFlexGrid2', 'spmc', 'spmc', 3, '商品名称', 2000, 1, 1, 1, 1, 2000),
  ('frmjxcgl_spczd', 'VSFlexGrid2', 'ggxh', 'ggxh', 4, '规格型号', 1100, 1, 1, 1, 1, 1100),
  ('frmjxcgl_spczd', 'VSFlexGrid2', 'spdw', 'spdw', 5, '单位', 600, 0, 1, 1, 1, 600),
  ('frmjxcgl_spczd', 'VSFlexGrid2', 'sl', 'sl', 6, '数量', 1000, 2, 1, 1, 1, 1000),
  ('frmjxcgl_spczd', 'VSFlexGrid2', 'dj', 'dj', 7, '单价', 1100, 2, 1, 1, 1, 1100),
  ('frmjxcgl_spczd', 'VSFlexGrid2', 'je', 'je', 8, '金额', 1300, 2, 1, 1, 1, 1300),
  ('frmjxcgl_spczd', 'VSFlexGrid2', 'bz', 'bz', 9, '备注', 1400, 1, 1, 1, 1, 1400),
  ('frmjxcgl_spczgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_spczgl', 'VSFlexGrid1', 'id', 'czb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_spczgl', 'VSFlexGrid1', 'ywrq', 'czb.ywrq', 2, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_spczgl', 'VSFlexGrid1', 'djh', 'czb.djh', 3, '单据编号', 2500, 1, 1, 1, 1, 2600),
  ('frmjxcgl_spczgl', 'VSFlexGrid1', 'czqhj', 'czb.czqhjje', 4, '拆装前金额', 1300, 2, 1, 1, 1, 1200),
  ('frmjxcgl_spczgl', 'VSFlexGrid1', 'czhhj', 'czb.czhhjje', 5, '拆装后金额', 1300, 2, 1, 1, 1, 1200),
  ('frmjxcgl_spczgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 6, '经办人', 1000, 0, 1, 1, 1, 900),
  ('frmjxcgl_spczgl', 'VSFlexGrid1', 'ckmc', 'ckglb.ckmc', 7, '仓库', 1600, 1, 1, 1, 1, 1500),
  ('frmjxcgl_spczgl', 'VSFlexGrid1', 'zdr', 'czb.zdr', 8, '制单人', 1000, 1, 1, 1, 1, 900),
  ('frmjxcgl_spczgl', 'VSFlexGrid1', 'bz', 'czb.bz', 9, '备注', 2500, 1, 1, 1, 0, 2500),
  ('frmjxcgl_spczgl', 'VSFlexGrid1', 'fjfy', 'czb.fjfy', 10, '附加费用', 1100, 2, 1, 1, 1, 1100);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjxcgl_spczd', 'frmjxcgl_spczgl');
INSERT INTO reportset_forms (frmname, title, heads) VALUES ('frmjxcgl_spczgl', '商品拆装管理', '000001');

-- The borrow/lend document's lines (goods id available but not shown; one column left free) and its register.
INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, ColWidth, Alignment, Vis, Visible,
                     PrintSign, PrintWidth) VALUES
  ('frmjxcgl_jrjcd', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 500),
  ('frmjxcgl_jrjcd', 'VSFlexGrid1', 'spid', 'spid', 1, '商品ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_jrjcd', 'VSFlexGrid1', 'spbh', 'spbh', 2, '商品编号', 1400, 1, 1, 1, 1, 1300),
  ('frmjxcgl_jrjcd', 'VSFlexGrid1', 'spmc', 'spmc', 3, '商品名称', 2400, 1, 1, 1, 1, 2200),
  ('frmjxcgl_jrjcd', 'VSFlexGrid1', 'ggxh', 'ggxh', 4, '规格型号', 1300, 1, 1, 1, 1, 1200),
  ('frmjxcgl_jrjcd', 'VSFlexGrid1', 'spdw', 'spdw', 5, '单位', 700, 0, 1, 1, 1, 600),
  ('frmjxcgl_jrjcd', 'VSFlexGrid1', 'sl', 'sl', 6, '数量', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_jrjcd', 'VSFlexGrid1', 'dj', 'dj', 7, '单价', 1100, 2, 1, 1, 1, 1000),
  ('frmjxcgl_jrjcd', 'VSFlexGrid1', 'je', 'je', 8, '金额', 1300, 2, 1, 1, 1, 1200),
  ('frmjxcgl_jrjcd', 'VSFlexGrid1', 'bz', 'bz', 9, '备注', 2000, 1, 1, 1, 1, 1600),
  ('frmjxcgl_jrjcgl', 'VSFlexGrid1', 'hh', 'hh', 0, '序号', 600, 0, 1, 1, 1, 450),
  ('frmjxcgl_jrjcgl', 'VSFlexGrid1', 'id', 'jrjcb.id', 1, 'ID', 800, 1, 0, 1, 0, 800),
  ('frmjxcgl_jrjcgl', 'VSFlexGrid1', 'dwmc', 'wldwb.dwmc', 2, '对方单位', 2200, 1, 1, 1, 1, 2000),
  ('frmjxcgl_jrjcgl', 'VSFlexGrid1', 'ywrq', 'jrjcb.ywrq', 3, '业务日期', 1200, 0, 1, 1, 1, 1150),
  ('frmjxcgl_jrjcgl', 'VSFlexGrid1', 'djh', 'jrjcb.djh', 4, '单据编号', 2400, 1, 1, 1, 1, 2300),
  ('frmjxcgl_jrjcgl', 'VSFlexGrid1', 'ckmc', 'ckglb.ckmc', 5, '仓库', 1400, 1, 1, 1, 1, 1300),
  ('frmjxcgl_jrjcgl', 'VSFlexGrid1', 'djlx', 'jrjcb.djlx', 6, '单据类型', 1000, 0, 1, 1, 1, 900),
  ('frmjxcgl_jrjcgl', 'VSFlexGrid1', 'hjje', 'jrjcb.hjje', 7, '合计金额', 1200, 2, 1, 1, 1, 1100),
  ('frmjxcgl_jrjcgl', 'VSFlexGrid1', 'jbr', 'ygxxb.ygmc', 8, '经办人', 1000, 0, 1, 1, 1, 900),
  ('frmjxcgl_jrjcgl', 'VSFlexGrid1', 'zdr', 'jrjcb.zdr', 9, '制单人', 1000, 1, 1, 1, 1, 900),
  ('frmjxcgl_jrjcgl', 'VSFlexGrid1', 'bz', 'jrjcb.bz', 10, '备注', 2200, 1, 1, 1, 0, 2200),
  ('frmjxcgl_jrjcgl', 'VSFlexGrid1', 'fjfy', 'jrjcb.fjfy', 11, '附加费用', 1100, 2, 1, 1, 1, 1100);
UPDATE GridSet SET cols_sys = Cols, ColName_Sys = ColName, Width_Sys = ColWidth, Alignment_Sys = Alignment,
                   Vis_Sys = Vis, PrintSign_Sys = PrintSign, PrintWidth_Sys = PrintWidth
  WHERE FormName IN ('frmjxcgl_jrjcd', 'frmjxcgl_jrjcgl');

-- The borrow/lend document heads its partner, number, the partner's address and contact, and its date.
INSERT INTO reportset_forms (frmname, title, heads) VALUES
  ('frmjxcgl_jrjcd', '借货单', '101101'),
  ('frmjxcgl_jrjcgl', '借入借出管理', '000001');
