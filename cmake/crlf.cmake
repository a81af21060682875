# cmake -DIN=FILE -DOUT=FILE -P crlf.cmake: the text of IN with CR LF line
# ends (the files of the Windows zip; the repository keeps LF).
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
