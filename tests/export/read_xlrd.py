# Prints what xlrd reads in a workbook: one line per sheet, then one per non-empty cell
# (row, column, type, value, locked, number format), tab-separated. Numbers are printed with repr() so they
# read back exactly.
import sys
import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for sheet in book.sheets():
    print('sheet\t' + sheet.name)
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                continue
            kind = 'text' if cell.ctype == xlrd.XL_CELL_TEXT else 'number' if cell.ctype == xlrd.XL_CELL_NUMBER else 'other'
            value = cell.value if cell.ctype == xlrd.XL_CELL_TEXT else repr(cell.value)
            xf = book.xf_list[cell.xf_index]
            fmt = book.format_map[xf.format_key].format_str
            print('cell\t%d\t%d\t%s\t%s\t%d\t%s' % (r, c, kind, value, xf.protection.cell_locked, fmt))
