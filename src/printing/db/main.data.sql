-- Page settings of the two reports: A4 portrait, half-inch margins.
INSERT INTO Report (frmName, TopMargin, LeftMargin, BottomMargin, RightMargin, PaperSize, Orientation)
  VALUES ('rpt_jbxx', 720, 720, 720, 720, 9, 1), ('rpt_spczd', 720, 720, 720, 720, 9, 1);
