#!/usr/bin/env bash
# Starts a CUPS scheduler with a cups-pdf queue RQ_PDF for the printing
# tests (run as root on a CI machine). Prints the folder the PDFs arrive in.
set -euo pipefail
out=/var/spool/cups-pdf/rq-out
mkdir -p "$out"
chmod 1777 "$out"
conf=/etc/cups/cups-pdf.conf
if [ -f "$conf" ]; then
  sed -i -e "s|^#\?Out .*|Out $out|" -e "s|^#\?AnonDirName .*|AnonDirName $out|" "$conf"
  grep -q "^Out $out" "$conf" || echo "Out $out" >> "$conf"
fi
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  cupsd
  for _ in $(seq 50); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.2; done
fi
ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || true)
lpadmin -p RQ_PDF -v cups-pdf:/ -E ${ppd:+-P "$ppd"} >/dev/null 2>&1
cupsenable RQ_PDF
cupsaccept RQ_PDF
echo "$out"
