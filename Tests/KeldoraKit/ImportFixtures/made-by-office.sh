#!/bin/sh
# Writes the fixtures that another spreadsheet program made: LibreOffice Calc (headless) reads the CSV
# sources below in the en-US locale and writes them as .xlsx and back as UTF-8 CSV. Run once by hand;
# the results are committed, the program is no build dependency.
set -e
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
cd "$work"
cat > projects-office.csv <<'CSV'
Projektname,Kunde,E-Mail,Preis
Hochzeit Lange,Mara Lange,mara@example.org,1234.56
Porträt Berg,Jan Berg,jan@example.org,890
Familie Kern,Ina Kern,ina@example.org,1.234
Paar Sommer,Lu Sommer,lu@example.org,auf Anfrage
Firma Roth,Roth GmbH,roth@example.org,"1.234,50 €"
CSV
cat > contacts-office.csv <<'CSV'
Vorname,Nachname,E-Mail
Änne,Müßig,aenne@example.org
Jörg,Weiß,joerg@example.org
CSV
HOME="$work" soffice --headless --infilter="CSV:44,34,76,1,,1033" --convert-to xlsx projects-office.csv
HOME="$work" soffice --headless --infilter="CSV:44,34,76,1,,1033" --convert-to xlsx contacts-office.csv
mkdir csv
HOME="$work" soffice --headless --convert-to "csv:Text - txt - csv (StarCalc):44,34,76" --outdir csv contacts-office.xlsx
cp projects-office.xlsx "$out/"
cp csv/contacts-office.csv "$out/"
rm -rf "$work"
