# Prints what xlrd reads in a workbook, one tab-separated line per sheet, cell (with its lock and
# number format) and defined name.
import sys
import xlrd

def esc(s):
    return s.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for name in book.name_obj_list:
    print('name\t' + esc(name.name))
for sheet in book.sheets():
    print('sheet\t%s\t%d\t%d\t%d' % (esc(sheet.name), sheet.sheet_selected, len(sheet.merged_cells),
                                     len(sheet.cell_note_map)))
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                continue
            kind = {xlrd.XL_CELL_TEXT: 'text', xlrd.XL_CELL_NUMBER: 'number', xlrd.XL_CELL_BOOLEAN: 'bool',
                    xlrd.XL_CELL_ERROR: 'error', xlrd.XL_CELL_DATE: 'date'}[cell.ctype]
            value = cell.value if cell.ctype == xlrd.XL_CELL_TEXT else repr(cell.value)
            xf = book.xf_list[cell.xf_index]
            fmt = book.format_map[xf.format_key].format_str
            print('cell\t%d\t%d\t%s\t%s\t%d\t%s' % (r, c, kind, esc(value), xf.protection.cell_locked,
                                                   esc(fmt)))
