#!/usr/bin/python3
"""Writes the spreadsheet fixtures of the import reader's tests with openpyxl (Debian: python3-openpyxl),
a writer independent of the reader, and the refused packages with Python's own zipfile.

Run from this folder: ./make-fixtures.py"""
import datetime
import io
import re
import zipfile

from openpyxl import Workbook


def save(workbook, name):
    workbook.save(name)


def with_shared_strings(name):
    """openpyxl 3.0 writes text as inline strings; this moves them into a shared string table, as
    spreadsheet programs write it, with "Anna" as rich text in two runs and a phonetic run."""
    with zipfile.ZipFile(name) as source:
        parts = {item.filename: source.read(item.filename) for item in source.infolist()}
    sheet = parts["xl/worksheets/sheet1.xml"].decode()
    items = []

    def shared(match):
        text = match.group(2)
        items.append(text)
        return '<c r="%s" t="s"><v>%d</v></c>' % (match.group(1), len(items) - 1)

    sheet = re.sub(r'<c r="([A-Z]+[0-9]+)" t="inlineStr"><is><t[^>]*>(.*?)</t></is></c>', shared, sheet)
    entries = []
    for text in items:
        if text == "Anna":
            entries.append('<si><r><t>An</t></r><r><t>na</t></r><rPh sb="0" eb="2"><t>アンナ</t></rPh></si>')
        else:
            entries.append('<si><t xml:space="preserve">%s</t></si>' % text)
    parts["xl/worksheets/sheet1.xml"] = sheet.encode()
    parts["xl/sharedStrings.xml"] = (
        '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" uniqueCount="%d">%s</sst>'
        % (len(items), len(items), "".join(entries))).encode()
    parts["[Content_Types].xml"] = parts["[Content_Types].xml"].replace(
        b"</Types>",
        b'<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument'
        b'.spreadsheetml.sharedStrings+xml"/></Types>')
    parts["xl/_rels/workbook.xml.rels"] = parts["xl/_rels/workbook.xml.rels"].replace(
        b"</Relationships>",
        b'<Relationship Id="rIdShared" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships'
        b'/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as target:
        for part, data in parts.items():
            target.writestr(part, data)


def cells_and_formats():
    book = Workbook()
    sheet = book.active
    sheet.title = "Kontakte"
    sheet["A1"] = "  Name "
    sheet["C1"] = "Aktiv"  # B1 stays empty: a gap in the title row
    sheet["D1"] = "Datum"
    sheet["E1"] = "Termin"
    sheet["F1"] = "Betrag"
    sheet["G1"] = "Tage"
    sheet.append([])
    sheet["A2"] = " Jörg Müller "
    sheet["B2"] = "Straße 1"
    sheet["C2"] = True
    sheet["D2"] = 45292  # built-in format 14
    sheet["D2"].number_format = "mm-dd-yy"
    sheet["E2"] = 45292.75  # custom format with a date
    sheet["E2"].number_format = "dd.mm.yyyy hh:mm"
    sheet["F2"] = 1234.5
    sheet["G2"] = 3  # custom format whose d and y stand in a quoted literal
    sheet["G2"].number_format = '0 "days yearly"'
    sheet["A4"] = "Anna"
    sheet["C4"] = False
    sheet["D4"] = 60
    sheet["D4"].number_format = "mm-dd-yy"
    sheet["E4"] = -0.5
    sheet["E4"].number_format = "[Red]dd"  # d without y or m: no date
    sheet["H4"] = "weit rechts"  # a data row wider than the title row
    save(book, "cells-and-formats.xlsx")
    with_shared_strings("cells-and-formats.xlsx")


def sheet_order():
    book = Workbook()
    book.active.title = "Erste"
    book.active["A1"] = "Blatt zehn"
    second = book.create_sheet("Zweite")
    second["A1"] = "Blatt zwei"
    buffer = io.BytesIO()
    book.save(buffer)
    # The first sheet's part becomes sheet10.xml, so that the natural order (2 before 10) decides.
    with zipfile.ZipFile(io.BytesIO(buffer.getvalue())) as source, \
            zipfile.ZipFile("sheet-order.xlsx", "w", zipfile.ZIP_DEFLATED) as target:
        for item in source.infolist():
            data = source.read(item.filename)
            name = item.filename.replace("worksheets/sheet1.xml", "worksheets/sheet10.xml")
            data = data.replace(b"worksheets/sheet1.xml", b"worksheets/sheet10.xml")
            target.writestr(name, data)


def projects():
    book = Workbook()
    sheet = book.active
    sheet.title = "Projekte"
    sheet.append(["Projektname", "Kunde", "E-Mail", "Datum", "Ort", "Preis"])
    sheet.append(["Hochzeit Weber", "Lea Weber", "lea.weber@example.org", datetime.date(2027, 8, 21), "Köln", 2400])
    sheet.append(["Porträt Özdemir", "Can Özdemir", "can@example.org", datetime.date(2027, 9, 3), "Bonn", 350])
    for row in sheet.iter_rows(min_row=2, min_col=4, max_col=4):
        row[0].number_format = "dd.mm.yyyy"
    save(book, "projects.xlsx")


def refused_packages():
    # One entry that unpacks to 50 MB of the same byte: packed about 1000 to 1.
    with zipfile.ZipFile("zip-bomb.xlsx", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as bomb:
        bomb.writestr("xl/worksheets/sheet1.xml", b"<" * (50 * 1024 * 1024))
    # A worksheet nested 70 elements deep.
    deep = b"<worksheet><sheetData>" + b"<row>" * 70 + b"</row>" * 70 + b"</sheetData></worksheet>"
    with zipfile.ZipFile("deep-nesting.xlsx", "w", zipfile.ZIP_STORED) as nested:
        nested.writestr("xl/worksheets/sheet1.xml", deep)
    # A ZIP file without any worksheet.
    with zipfile.ZipFile("no-worksheet.xlsx", "w", zipfile.ZIP_DEFLATED) as document:
        document.writestr("word/document.xml", b"<document/>")


cells_and_formats()
sheet_order()
projects()
refused_packages()
