#!/usr/bin/env python3
"""Writes the sample medium's documents into launcher/medium: gioithieu.rtf, the Vietnamese
introduction as a word processor saves it (code page 1258, \\u characters with code-page
fallbacks, headings, colours, a bulleted and a numbered list, a table, a PNG picture and a
hyperlink field), and hdsd.pdf, a small one-page user guide. The outputs are committed."""
import os
import struct
import unicodedata
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "launcher", "medium")


TONE_MARKS = "\u0300\u0301\u0303\u0309\u0323"


def cp1258_fallback(ch):
    """Code page 1258 keeps the five tone marks apart: the letter without its tone, then the
    combining tone mark."""
    nfd = unicodedata.normalize("NFD", ch)
    base = unicodedata.normalize("NFC", "".join(c for c in nfd if c not in TONE_MARKS))
    return (base + "".join(c for c in nfd if c in TONE_MARKS)).encode("cp1258", "replace")


def rtf_text(s):
    """Text as Word writes it with \\ansicpg1258: code-page bytes where one byte holds the
    character, else \\uN followed by the decomposed letter in code page 1258 as fallback."""
    out = []
    for ch in s:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            try:
                out.append("".join("\\'%02x" % b for b in ch.encode("cp1258")))
            except UnicodeEncodeError:
                fallback = cp1258_fallback(ch)
                code = ord(ch) if ord(ch) < 32768 else ord(ch) - 65536
                out.append("\\uc%d\\u%d%s\\uc1 " % (len(fallback), code,
                                                     "".join("\\'%02x" % b for b in fallback))
                           if len(fallback) != 1 else
                           "\\u%d\\'%02x" % (code, fallback[0]))
    return "".join(out)


def png(width, height, pixel):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def ledger_icon(x, y):
    """A 48x48 ledger page: blue-grey cover, white page, ruled lines, a rising chart."""
    if x < 4 or x > 43 or y < 2 or y > 45:
        return (255, 255, 255)
    if x < 8 or x > 39 or y < 5 or y > 42:
        return (47, 82, 119)
    if y in (14, 20, 26, 32, 38) and 11 <= x <= 36:
        return (166, 202, 240)
    for left, top in ((13, 30), (20, 24), (27, 17)):
        if left <= x < left + 5 and top <= y <= 38:
            return (47, 82, 119)
    return (250, 251, 253)


def write_rtf():
    p = []
    header = (r"{\rtf1\ansi\ansicpg1258\deff0\nouicompat\deflang1066\deflangfe1066"
              r"{\fonttbl{\f0\fswiss\fprq2\fcharset163 Arial;}{\f1\froman\fprq2\fcharset163 Times New Roman;}"
              r"{\f2\fswiss\fprq2\fcharset163 Tahoma;}{\f3\ftech\fprq2\fcharset2 Symbol;}}"
              "\r\n"
              r"{\colortbl ;\red31\green59\blue90;\red0\green102\blue153;\red192\green40\blue45;"
              r"\red5\green99\blue193;\red223\green231\blue239;\red64\green64\blue64;}"
              "\r\n"
              r"{\stylesheet{\ql\sa120\f0\fs20\lang1066 \snext0 Normal;}"
              r"{\s1\ql\sb120\sa120\keepn\outlinelevel0\b\f0\fs32\cf1 \sbasedon0 \snext0 heading 1;}"
              r"{\s2\ql\sb200\sa80\keepn\outlinelevel1\b\f0\fs24\cf2 \sbasedon0 \snext0 heading 2;}"
              r"{\*\cs10 \additive Default Paragraph Font;}"
              r"{\*\cs15 \additive\ul\cf4 \sbasedon10 Hyperlink;}}"
              "\r\n"
              r"{\*\listtable{\list\listtemplateid1\listhybrid{\listlevel\levelnfc23\levelnfcn23\leveljc0"
              r"\leveljcn0\levelfollow0\levelstartat1\levelspace0\levelindent0{\leveltext\leveltemplateid67698689"
              r"\'01\u-3913 ?;}{\levelnumbers;}\f3\fbias0 \fi-360\li720\lin720 }{\listname ;}\listid1}"
              "\r\n"
              r"{\list\listtemplateid2\listhybrid{\listlevel\levelnfc0\levelnfcn0\leveljc0\leveljcn0\levelfollow0"
              r"\levelstartat1\levelspace0\levelindent0{\leveltext\leveltemplateid67698703\'02\'00.;}"
              r"{\levelnumbers\'01;}\fi-360\li720\lin720 }{\listname ;}\listid2}}"
              "\r\n"
              r"{\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}"
              r"{\listoverride\listid2\listoverridecount0\ls2}}"
              "\r\n"
              r"{\*\generator Msftedit 5.41.21.2510;}{\info{\title " + rtf_text("Giới thiệu ORVAN 8.7") +
              r"}{\author ORVAN}}\viewkind4\uc1" "\r\n")
    p.append(header)

    def para(text, fmt=r"\ql\sa120\f0\fs20", runs=None):
        body = runs if runs is not None else rtf_text(text)
        p.append(r"\pard\plain " + fmt + " " + body + r"\par" + "\r\n")

    para("Giới thiệu phần mềm kế toán HCSN ORVAN 8.7", r"\s1\ql\sb120\sa120\keepn\b\f0\fs32\cf1")
    para(None, runs=rtf_text("ORVAN 8.7 là phần mềm kế toán dành cho các ") + r"{\b " +
         rtf_text("đơn vị hành chính sự nghiệp") + "}" +
         rtf_text(": cơ quan nhà nước, trường học, bệnh viện, trạm y tế và các đơn vị sự nghiệp công lập. "
                  "Chương trình được xây dựng theo chế độ kế toán hành chính sự nghiệp hiện hành và "
                  "luôn được cập nhật khi có văn bản mới."))

    p.append(r"{\*\shppict{\pict\pngblip\picw48\pich48\picwgoal720\pichgoal720" "\r\n")
    hexdata = png(48, 48, ledger_icon).hex()
    for i in range(0, len(hexdata), 128):
        p.append(hexdata[i:i + 128] + "\r\n")
    p.append("}}")
    para(None, fmt=r"\ql\sa120\f0\fs20\cf6", runs=r"\tab " + r"{\i " + rtf_text(
        "Sổ sách, chứng từ và báo cáo trên cùng một cơ sở dữ liệu.") + "}")

    para("Chức năng chính", r"\s2\ql\sb200\sa80\keepn\b\f0\fs24\cf2")
    for item in ("Quản lý thu, chi ngân sách và các nguồn kinh phí",
                 "Lập báo cáo tài chính và báo cáo quyết toán theo Thông tư 107/2017/TT-BTC",
                 "Quản lý tài sản cố định, công cụ dụng cụ và vật tư",
                 "Tính lương, phụ cấp và các khoản trích theo lương"):
        p.append(r"{\listtext\pard\plain\f3\fs20 \'b7\tab}")
        para(item, r"\ql\fi-360\li720\sa60\ls1\ilvl0\f0\fs20")

    para("Cài đặt trong ba bước", r"\s2\ql\sb200\sa80\keepn\b\f0\fs24\cf2")
    steps = (("Nhấn nút ", "Cài đặt ORVAN 8.7", " ở bên trái màn hình này."),
             ("Làm theo các bước của chương trình cài đặt; nên giữ thư mục mặc định.", "", ""),
             ("Mở ORVAN 8.7 từ biểu tượng trên màn hình và nhập mã đơn vị được cấp.", "", ""))
    for n, (a, bold, c) in enumerate(steps, 1):
        p.append(r"{\listtext\pard\plain\f0\fs20 %d.\tab}" % n)
        para(None, r"\ql\fi-360\li720\sa60\ls2\ilvl0\f0\fs20",
             rtf_text(a) + (r"{\b\cf1 " + rtf_text(bold) + "}" if bold else "") + rtf_text(c))

    para("Yêu cầu hệ thống", r"\s2\ql\sb200\sa80\keepn\b\f0\fs24\cf2")
    rows = (("Thành phần", "Tối thiểu"), ("Hệ điều hành", "Windows 7 trở lên"),
            ("Bộ nhớ", "2 GB RAM"), ("Ổ đĩa trống", "1 GB"))
    border = r"\brdrs\brdrw10\brdrcf1 "
    for r, (a, b) in enumerate(rows):
        shade = r"\clcbpat5" if r == 0 else ""
        cells = "".join(r"%s\clbrdrt%s\clbrdrl%s\clbrdrb%s\clbrdrr%s\cellx%d" % (shade, border, border, border, border, x)
                        for x in (2200, 4800))
        p.append(r"\trowd\trgaph108\trleft0" + cells + "\r\n")
        bold = r"\b" if r == 0 else ""
        p.append(r"\pard\plain\intbl\ql\f0\fs20%s %s\cell %s\cell\row" % (bold, rtf_text(a), rtf_text(b)) + "\r\n")

    para(None, fmt=r"\ql\sb200\sa120\f0\fs20", runs=rtf_text("Hỗ trợ kỹ thuật: ") +
         r"{\field{\*\fldinst{HYPERLINK " '"https://hotro.orvan.vn/"' r"}}{\fldrslt{\cs15\ul\cf4 hotro.orvan.vn}}}" +
         rtf_text(" hoặc tổng đài ") + r"{\b\cf3 1900 8787}" + ".")
    para("Xem hướng dẫn sử dụng đầy đủ bằng nút Hướng dẫn sử dụng ORVAN 8.7.",
         r"\qc\sa120\i\f0\fs18\cf6")
    p.append("}\r\n")
    with open(os.path.join(HERE, "gioithieu.rtf"), "w", encoding="ascii", newline="") as f:
        f.write("".join(p))


def write_pdf():
    lines = [("F2", 20, 72, 760, "ORVAN 8.7 - Huong dan su dung"),
             ("F1", 12, 72, 720, "1. Cai dat: nhan nut \"Cai dat ORVAN 8.7\" tren dia cai dat."),
             ("F1", 12, 72, 700, "2. Khoi dong: mo ORVAN 8.7 tu bieu tuong tren man hinh."),
             ("F1", 12, 72, 680, "3. Dang nhap: nhap ma don vi va mat khau duoc cap."),
             ("F1", 12, 72, 660, "4. Sao luu: vao Tien ich > Sao luu du lieu hang tuan."),
             ("F1", 10, 72, 620, "Ho tro ky thuat: hotro.orvan.vn - 1900 8787")]
    content = "".join("BT /%s %d Tf %d %d Td (%s) Tj ET\n" % (f, s, x, y, t.replace("(", "\\(").replace(")", "\\)"))
                      for f, s, x, y, t in lines).encode("latin-1")
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
               b"/Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> >>",
               b"<< /Length %d >>\nstream\n" % len(content) + content + b"endstream",
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>",
               b"<< /Title (ORVAN 8.7 - Huong dan su dung) /Producer (ORVAN) >>"]
    out = b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R /Info 7 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(os.path.join(HERE, "hdsd.pdf"), "wb") as f:
        f.write(out)


write_rtf()
write_pdf()
