-- The print layouts of the forms that main.data.sql scripts listed in reportset_forms: the nineteen template
-- rows under each form name, in the order the forms were listed.
INSERT INTO reportset (frmname, obj, obj_name, visble, "Left", top, Width, Height, Font_Name, Font_Size,
                       Font_Bold, Font_WordWrap, Alignment, VerticalAlignment, x1, y1, x2, y2, Lineweight, LineStyle)
SELECT f.frmname, t.obj,
       CASE t.obj WHEN 'PageHeader_bt' THEN f.title ELSE t.obj_name END,
       CASE WHEN substr(t.obj, 1, 16) <> 'PageHeader_field' THEN t.visble
            WHEN substr(f.heads, CAST(substr(t.obj, 17) AS INTEGER), 1) = '1' THEN 1
            ELSE 0 END,
       t."Left", t.top, t.Width, t.Height, t.Font_Name, t.Font_Size, t.Font_Bold, t.Font_WordWrap, t.Alignment,
       t.VerticalAlignment, t.x1, 0, 0, 0, t.Lineweight, t.LineStyle
FROM reportset_forms f CROSS JOIN reportset_tpl t
ORDER BY f.id, t.id;
DROP TABLE reportset_forms;
DROP TABLE reportset_tpl;
