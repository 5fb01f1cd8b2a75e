#!/usr/bin/env python3
"""Writes assets/streaming/Translations.bytes, the table of every text the game shows, in
English, Vietnamese, Indonesian and Thai.

The game translates a label by what it shows: it looks the text up in these columns and takes
the same row in the language chosen. So every text a label can show is a row here, and no text
may appear in two rows (in any column), or a label could come back in the wrong row's words.
Texts with {0}, {1} are patterns: they translate texts the game builds while it runs
("Level: 4"), and each placeholder's part is looked up in turn.

Thai has no spaces between words; the Thai texts put one between phrases, where a line may
break. Keep the tags <color=...></color> as they are. Edit the rows here, run
`python3 tools/make_translations.py` and commit both; a test fails when they differ. `--out FILE`
writes elsewhere.
"""

import argparse
import csv
import io
import pathlib

HEADER = ("English", "Vietnamese", "Indonesian", "Thai")

# (English, Vietnamese, Indonesian, Thai)
ROWS = [
    # The game's name and texts that read the same everywhere.
    ("Purrmerge", "Purrmerge", "Purrmerge", "Purrmerge"),
    ("???", "???", "???", "???"),
    ("Cash", "Cash", "Cash", "Cash"),
    ("{0} Cash", "{0} Cash", "{0} Cash", "{0} Cash"),
    ("name@example.com", "name@example.com", "name@example.com", "name@example.com"),

    # Loading and settings.
    ("Connecting...", "Đang kết nối...", "Menghubungkan...", "กำลังเชื่อมต่อ..."),
    ("Please check connection", "Vui lòng kiểm tra kết nối", "Periksa koneksi kamu", "กรุณาตรวจสอบการเชื่อมต่อ"),
    ("Playing with the last settings", "Đang chơi với cài đặt gần nhất", "Bermain dengan pengaturan terakhir",
     "กำลังเล่นด้วย การตั้งค่าล่าสุด"),
    ("Retry", "Thử lại", "Coba lagi", "ลองใหม่"),
    ("Settings", "Cài đặt", "Pengaturan", "ตั้งค่า"),
    ("Sound", "Âm thanh", "Suara", "เสียง"),
    ("On", "Bật", "Nyala", "เปิด"),
    ("Off", "Tắt", "Mati", "ปิด"),
    ("Language", "Ngôn ngữ", "Bahasa", "ภาษา"),
    ("Locating...", "Đang định vị...", "Mencari lokasi...", "กำลังหาตำแหน่ง..."),
    ("error : {0}", "lỗi : {0}", "galat : {0}", "ข้อผิดพลาด : {0}"),

    # The board: the sell target while a cat is held, the income per second under the balance.
    ("Sell", "Bán", "Jual", "ขาย"),
    ("{0}/s", "{0}/giây", "{0}/detik", "{0}/วินาที"),
    # The question before quitting (Escape with no pop-up open).
    ("Quit the game?", "Thoát trò chơi?", "Keluar dari game?", "ออกจากเกมไหม?"),
    ("Your cats and coins are saved.", "Mèo và xu của bạn đã được lưu.", "Kucing dan koinmu sudah tersimpan.",
     "แมวและเหรียญของคุณ บันทึกไว้แล้ว"),
    ("Quit", "Thoát", "Keluar", "ออก"),
    ("Keep playing", "Chơi tiếp", "Lanjut main", "เล่นต่อ"),

    # Messages.
    ("NOT ENOUGH MONEY", "KHÔNG ĐỦ XU", "KOIN TIDAK CUKUP", "เหรียญไม่พอ"),
    ("BED NOT AVAILABLE", "KHÔNG CÒN GIƯỜNG TRỐNG", "TIDAK ADA KASUR KOSONG", "ไม่มีที่นอนว่าง"),
    ("No Ads Available", "Không có quảng cáo", "Tidak ada iklan", "ไม่มีโฆษณา"),
    ("Ad not available, try later", "Quảng cáo chưa sẵn sàng, hãy thử lại sau", "Iklan belum tersedia, coba lagi nanti",
     "โฆษณายังไม่พร้อม ลองใหม่ภายหลัง"),
    ("Please enter at least 6 characters", "Vui lòng nhập ít nhất 6 ký tự", "Masukkan minimal 6 karakter",
     "กรุณากรอกอย่างน้อย 6 ตัวอักษร"),
    ("Info doesn't match", "Thông tin không khớp", "Info tidak cocok", "ข้อมูลไม่ตรงกัน"),
    ("Progress cannot be saved: {0}", "Không thể lưu tiến trình: {0}", "Progres tidak dapat disimpan: {0}",
     "บันทึกความคืบหน้าไม่ได้: {0}"),
    ("the disk is full", "bộ nhớ đã đầy", "penyimpanan penuh", "พื้นที่เก็บข้อมูลเต็ม"),
    ("the save folder is read-only", "thư mục lưu chỉ cho phép đọc", "folder simpanan hanya bisa dibaca",
     "โฟลเดอร์บันทึกอ่านได้อย่างเดียว"),
    ("the save file is read-only", "tệp lưu chỉ cho phép đọc", "file simpanan hanya bisa dibaca",
     "ไฟล์บันทึกอ่านได้อย่างเดียว"),
    ("the game may not write its save file", "trò chơi không được phép ghi tệp lưu",
     "game tidak diizinkan menulis file simpanan", "เกมไม่ได้รับอนุญาตให้เขียนไฟล์บันทึก"),
    ("another program is using the save file", "một chương trình khác đang dùng tệp lưu",
     "program lain sedang memakai file simpanan", "มีโปรแกรมอื่นใช้ไฟล์บันทึกอยู่"),
    ("the disk reported an error", "bộ nhớ báo lỗi", "penyimpanan melaporkan kesalahan",
     "พื้นที่เก็บข้อมูลแจ้งข้อผิดพลาด"),
    ("the device is out of memory", "thiết bị hết bộ nhớ", "memori perangkat habis", "หน่วยความจำของเครื่องไม่พอ"),
    ("the save file is damaged", "tệp lưu bị hỏng", "file simpanan rusak", "ไฟล์บันทึกเสียหาย"),
    ("the save file cannot be written", "không thể ghi tệp lưu", "file simpanan tidak dapat ditulis",
     "เขียนไฟล์บันทึกไม่ได้"),

    # The first-run tutorial.
    ("Buy cats", "Mua mèo", "Beli kucing", "ซื้อแมว"),
    ("Tap a cat in the bar at the bottom to buy it. Every cat earns coins each second.",
     "Chạm vào một chú mèo ở thanh bên dưới để mua. Mỗi chú mèo kiếm xu mỗi giây.",
     "Ketuk kucing di bilah bawah untuk membelinya. Setiap kucing menghasilkan koin tiap detik.",
     "แตะแมวในแถบด้านล่าง เพื่อซื้อ แมวทุกตัวหาเหรียญได้ทุกวินาที"),
    ("Merge them", "Gộp chúng lại", "Gabungkan", "รวมแมวกัน"),
    ("Drag a cat onto a cat of the same level: the two become one cat of the next level.",
     "Kéo một chú mèo thả lên chú mèo cùng cấp: hai chú sẽ thành một chú mèo cấp tiếp theo.",
     "Seret kucing ke kucing lain yang levelnya sama: keduanya menjadi satu kucing level berikutnya.",
     "ลากแมวไปวางบนแมวเลเวลเดียวกัน ทั้งสองตัวจะรวมเป็น แมวเลเวลถัดไปหนึ่งตัว"),
    ("Make room", "Dọn chỗ", "Beri ruang", "เคลียร์ที่ว่าง"),
    ("Drop a cat on the price tag at the bottom left to sell it for a third of its price.",
     "Thả một chú mèo vào thẻ giá ở góc dưới bên trái để bán với một phần ba giá mua.",
     "Jatuhkan kucing ke label harga di kiri bawah untuk menjualnya seharga sepertiga harganya.",
     "วางแมวลงบนป้ายราคา ที่มุมซ้ายล่าง เพื่อขาย ในราคาหนึ่งในสามของราคาซื้อ"),
    ("Have fun!", "Chúc bạn vui!", "Selamat bermain!", "ขอให้สนุกนะ!"),
    ("The shop, daily tasks, achievements and settings wait behind the buttons up top and below.",
     "Cửa hàng, nhiệm vụ hằng ngày, thành tích và cài đặt nằm sau các nút ở trên cùng và bên dưới.",
     "Toko, tugas harian, pencapaian, dan pengaturan ada di balik tombol di atas dan di bawah.",
     "ร้านค้า ภารกิจประจำวัน ความสำเร็จ และการตั้งค่า อยู่ที่ปุ่มด้านบนและด้านล่าง"),
    ("Next", "Tiếp", "Lanjut", "ถัดไป"),
    ("Let's play!", "Chơi thôi!", "Ayo main!", "เล่นกันเลย!"),
    ("Player no.", "Người chơi số", "Pemain no.", "ผู้เล่นหมายเลข"),

    # Beds, merging and the shop.
    ("A new bed", "Giường mới", "Kasur baru", "ที่นอนใหม่"),
    ("Open the next bed for one more cat", "Mở giường tiếp theo cho thêm một chú mèo",
     "Buka kasur berikutnya untuk satu kucing lagi", "เปิดที่นอนถัดไป เพื่อวางแมวได้อีกหนึ่งตัว"),
    ("Open bed", "Mở giường", "Buka kasur", "เปิดที่นอน"),
    ("New bed!", "Giường mới!", "Kasur baru!", "ที่นอนใหม่!"),
    ("Your merges opened another bed", "Lượt gộp của bạn đã mở thêm một giường", "Penggabunganmu membuka kasur baru",
     "การรวมแมวของคุณ ปลดล็อกที่นอนเพิ่ม"),
    ("Great", "Tuyệt", "Mantap", "เยี่ยม"),
    ("Auto merge", "Tự động gộp", "Gabung otomatis", "รวมอัตโนมัติ"),
    ("Your cats merge by themselves for 3 minutes", "Mèo của bạn tự gộp trong 3 phút",
     "Kucingmu bergabung sendiri selama 3 menit", "แมวของคุณรวมกันเอง นาน 3 นาที"),
    ("Start", "Bắt đầu", "Mulai", "เริ่ม"),
    ("Cat Shop", "Cửa hàng mèo", "Toko Kucing", "ร้านแมว"),
    ("Unlock", "Mở khóa", "Buka kunci", "ปลดล็อก"),
    ("New cat!", "Mèo mới!", "Kucing baru!", "แมวตัวใหม่!"),
    ("Level: ", "Cấp: ", "Level: ", "เลเวล: "),
    ("Level: {0}", "Cấp: {0}", "Level: {0}", "เลเวล: {0}"),

    # Power-ups and the balloon's surprises.
    ("Double income", "Thu nhập gấp đôi", "Pendapatan ganda", "รายได้สองเท่า"),
    ("Every cat pays twice for 3 minutes", "Mọi chú mèo trả gấp đôi trong 3 phút",
     "Semua kucing membayar dua kali lipat selama 3 menit", "แมวทุกตัวจ่ายสองเท่า นาน 3 นาที"),
    ("Boost!", "Tăng tốc!", "Boost!", "บูสต์!"),
    ("Higher cats drop, cats merge by themselves and gifts come faster for 3 minutes",
     "Trong 3 phút, mèo cấp cao rơi xuống, mèo tự gộp và quà đến nhanh hơn",
     "Selama 3 menit, kucing level tinggi berjatuhan, kucing bergabung sendiri, dan hadiah datang lebih cepat",
     "ภายใน 3 นาที แมวเลเวลสูงหล่นลงมา แมวรวมกันเอง และของขวัญมาเร็วขึ้น"),
    ("Crazy mode!", "Chế độ điên rồ!", "Mode gila!", "โหมดสุดมันส์!"),
    ("Cats merge by themselves, every cat pays twice and gifts come faster for 3 minutes",
     "Trong 3 phút, mèo tự gộp, mỗi chú mèo trả gấp đôi và quà đến nhanh hơn",
     "Selama 3 menit, kucing bergabung sendiri, tiap kucing membayar dua kali lipat, dan hadiah datang lebih cepat",
     "ภายใน 3 นาที แมวรวมกันเอง แมวทุกตัวจ่ายสองเท่า และของขวัญมาเร็วขึ้น"),
    ("Cat shower!", "Mưa mèo!", "Hujan kucing!", "ฝนแมว!"),
    ("Gifts come faster and bring higher cats for 3 minutes",
     "Trong 3 phút, quà đến nhanh hơn và mang theo mèo cấp cao hơn",
     "Selama 3 menit, hadiah datang lebih cepat dan membawa kucing level lebih tinggi",
     "ภายใน 3 นาที ของขวัญมาเร็วขึ้น และได้แมวเลเวลสูงขึ้น"),
    ("A prize!", "Một phần quà!", "Hadiah!", "ได้รางวัล!"),
    ("You have received {0}", "Bạn đã nhận được {0}", "Kamu mendapat {0}", "คุณได้รับ: {0}"),
    # The prize pieces are the game's own collectibles.
    ("1 Phone piece", "1 mảnh điện thoại", "1 keping ponsel", "ชิ้นส่วนโทรศัพท์ 1 ชิ้น"),
    ("{0} Phone pieces", "{0} mảnh điện thoại", "{0} keping ponsel", "ชิ้นส่วนโทรศัพท์ {0} ชิ้น"),
    ("1 Earbud piece", "1 mảnh tai nghe", "1 keping earbud", "ชิ้นส่วนหูฟัง 1 ชิ้น"),
    ("{0} Earbud pieces", "{0} mảnh tai nghe", "{0} keping earbud", "ชิ้นส่วนหูฟัง {0} ชิ้น"),

    # The offline reward.
    ("Welcome back!", "Chào mừng trở lại!", "Selamat datang kembali!", "ยินดีต้อนรับกลับ!"),
    ("Away {0}", "Vắng mặt {0}", "Pergi {0}", "ไม่อยู่ {0}"),
    ("{0} h {1} min", "{0} giờ {1} phút", "{0} jam {1} menit", "{0} ชม. {1} นาที"),
    ("{0} min", "{0} phút", "{0} menit", "{0} นาที"),
    ("{0} s", "{0} giây", "{0} detik", "{0} วินาที"),
    ("Away since an earlier day", "Vắng mặt từ một ngày trước", "Pergi sejak hari sebelumnya",
     "ไม่อยู่ตั้งแต่วันก่อน"),
    ("A reward for coming back:", "Phần thưởng khi quay lại:", "Hadiah karena kembali:", "รางวัลต้อนรับกลับ:"),
    ("Get three times as much again", "Nhận thêm gấp ba lần", "Dapatkan tiga kali lipat lagi", "รับเพิ่มอีกสามเท่า"),
    ("Get", "Lấy", "Dapatkan", "รับเลย"),

    # Cash offers and the rate prompt.
    ("Cash reward", "Thưởng Cash", "Hadiah Cash", "รางวัล Cash"),
    ("Your Cash:", "Cash của bạn:", "Cash kamu:", "Cash ของคุณ:"),
    ("Collect", "Nhận", "Ambil", "รับ"),
    ("Enjoying Purrmerge?", "Bạn thích Purrmerge chứ?", "Suka Purrmerge?", "ชอบ Purrmerge ไหม?"),
    ("Rate us in the store. Following the link pays 100 Cash.",
     "Hãy đánh giá chúng tôi trên cửa hàng. Mở liên kết sẽ được 100 Cash.",
     "Beri kami nilai di toko aplikasi. Membuka tautannya memberi 100 Cash.",
     "ให้คะแนนเราในสโตร์ เปิดลิงก์แล้วรับ 100 Cash"),
    ("Rate", "Đánh giá", "Beri nilai", "ให้คะแนน"),

    # Daily tasks and achievements.
    ("Daily tasks", "Nhiệm vụ hằng ngày", "Tugas harian", "ภารกิจประจำวัน"),
    ("Achievements", "Thành tích", "Pencapaian", "ความสำเร็จ"),
    ("Claimed", "Đã nhận", "Sudah diklaim", "รับแล้ว"),
    ("Play today", "Chơi hôm nay", "Main hari ini", "เล่นวันนี้"),
    ("Buy {0} cats", "Mua {0} chú mèo", "Beli {0} kucing", "ซื้อแมว {0} ตัว"),
    ("Merge {0} cats", "Gộp {0} chú mèo", "Gabungkan {0} kucing", "รวมแมว {0} ตัว"),
    ("Merge {0} times", "Gộp {0} lần", "Gabungkan {0} kali", "รวมแมว {0} ครั้ง"),
    ("Open {0} gift boxes", "Mở {0} hộp quà", "Buka {0} kotak hadiah", "เปิดกล่องของขวัญ {0} กล่อง"),
    ("Make a level {0} cat", "Tạo một chú mèo cấp {0}", "Buat satu kucing level {0}", "สร้างแมวเลเวล {0} หนึ่งตัว"),
    ("Make {0} level {1} cats", "Tạo {0} chú mèo cấp {1}", "Buat {0} kucing level {1}",
     "สร้างแมวเลเวล {1} จำนวน {0} ตัว"),

    # The spin wheel.
    ("Lucky spin", "Vòng quay may mắn", "Putaran keberuntungan", "วงล้อนำโชค"),
    ("Spin", "Quay", "Putar", "หมุน"),
    ("Points", "Điểm", "Poin", "คะแนน"),
    ("You received 1 Phone piece", "Bạn nhận được 1 mảnh điện thoại", "Kamu menerima 1 keping ponsel",
     "คุณได้รับชิ้นส่วนโทรศัพท์ 1 ชิ้น"),
    ("You received {0} Phone pieces", "Bạn nhận được {0} mảnh điện thoại", "Kamu menerima {0} keping ponsel",
     "คุณได้รับชิ้นส่วนโทรศัพท์ {0} ชิ้น"),
    ("You received 1 Earbud piece", "Bạn nhận được 1 mảnh tai nghe", "Kamu menerima 1 keping earbud",
     "คุณได้รับชิ้นส่วนหูฟัง 1 ชิ้น"),
    ("You received {0} Earbud pieces", "Bạn nhận được {0} mảnh tai nghe", "Kamu menerima {0} keping earbud",
     "คุณได้รับชิ้นส่วนหูฟัง {0} ชิ้น"),
    ("Phone pieces", "Mảnh điện thoại", "Keping ponsel", "ชิ้นส่วนโทรศัพท์"),
    ("Earbud pieces", "Mảnh tai nghe", "Keping earbud", "ชิ้นส่วนหูฟัง"),
    ("Phone pieces: complete!", "Mảnh điện thoại: đã đủ!", "Keping ponsel: lengkap!", "ชิ้นส่วนโทรศัพท์: ครบแล้ว!"),
    ("Earbud pieces: complete!", "Mảnh tai nghe: đã đủ!", "Keping earbud: lengkap!", "ชิ้นส่วนหูฟัง: ครบแล้ว!"),
    ("Points Rewarded: {0}", "Điểm thưởng: {0}", "Poin hadiah: {0}", "คะแนนที่ได้: {0}"),

    # The notice on every page that shows Cash or prize pieces.
    ("Cash and prize pieces are game rewards with no money value. They are never paid out.",
     "Cash và mảnh quà là phần thưởng trong trò chơi, không có giá trị tiền thật. Chúng không bao giờ được trả ra.",
     "Cash dan kepingan hadiah adalah hadiah dalam game tanpa nilai uang. Keduanya tidak pernah dibayarkan.",
     "Cash และชิ้นส่วนรางวัล เป็นรางวัลในเกม ไม่มีมูลค่าเป็นเงิน และจะไม่มีการจ่ายออก"),

    # The Cash goals, the amounts and the account.
    ("Cash goals", "Mục tiêu Cash", "Target Cash", "เป้าหมาย Cash"),
    ("Goals", "Mục tiêu", "Target", "เป้าหมาย"),
    ("Amounts", "Các mức", "Jumlah", "จำนวน"),
    ("All five goals", "Cả năm mục tiêu", "Kelima target", "ครบทั้งห้าเป้าหมาย"),
    ("Goal {0}: {1} Cash", "Mục tiêu {0}: {1} Cash", "Target {0}: {1} Cash", "เป้าหมาย {0}: {1} Cash"),
    ("Goal {0}: {1} more Cash", "Mục tiêu {0}: thêm {1} Cash", "Target {0}: {1} Cash lagi",
     "เป้าหมาย {0}: อีก {1} Cash"),
    ("First wait", "Chờ lần một", "Tunggu pertama", "รอรอบแรก"),
    ("Second ad goal", "Mục tiêu quảng cáo thứ hai", "Target iklan kedua", "เป้าหมายโฆษณารอบสอง"),
    ("Second wait", "Chờ lần hai", "Tunggu kedua", "รอรอบสอง"),
    ("Collect Cash to reach this goal", "Thu thập Cash để đạt mục tiêu này", "Kumpulkan Cash untuk mencapai target ini",
     "สะสม Cash ให้ถึงเป้าหมายนี้"),
    ("First wait: each ad reward takes 30 minutes off", "Chờ lần một: mỗi phần thưởng quảng cáo bớt 30 phút",
     "Tunggu pertama: tiap hadiah iklan memotong 30 menit", "รอรอบแรก: รางวัลโฆษณาแต่ละครั้ง ลดเวลา 30 นาที"),
    ("Second wait: each ad reward takes 30 minutes off", "Chờ lần hai: mỗi phần thưởng quảng cáo bớt 30 phút",
     "Tunggu kedua: tiap hadiah iklan memotong 30 menit", "รอรอบสอง: รางวัลโฆษณาแต่ละครั้ง ลดเวลา 30 นาที"),
    ("Bind an account to go on", "Liên kết tài khoản để tiếp tục", "Tautkan akun untuk lanjut", "ผูกบัญชีเพื่อไปต่อ"),
    ("Collect <color=orange>{0}</color> more ad rewards to unlock the next step",
     "Thu thập thêm <color=orange>{0}</color> phần thưởng quảng cáo để mở khóa bước tiếp theo",
     "Butuh <color=orange>{0}</color> hadiah iklan lagi untuk langkah berikutnya",
     "สะสมรางวัลโฆษณาอีก <color=orange>{0}</color> ครั้ง เพื่อปลดล็อกขั้นถัดไป"),
    ("Collect <color=orange>{0}</color> more ad rewards to complete this goal",
     "Thu thập thêm <color=orange>{0}</color> phần thưởng quảng cáo để hoàn thành mục tiêu này",
     "Butuh <color=orange>{0}</color> hadiah iklan lagi untuk menyelesaikan target ini",
     "สะสมรางวัลโฆษณาอีก <color=orange>{0}</color> ครั้ง เพื่อทำเป้าหมายนี้ให้สำเร็จ"),
    ("Pick an amount to see how close your Cash is", "Chọn một mức để xem Cash của bạn còn cách bao xa",
     "Pilih jumlah untuk melihat seberapa dekat Cash kamu", "เลือกจำนวน เพื่อดูว่า Cash ของคุณใกล้แค่ไหน"),
    ("Change account", "Đổi tài khoản", "Ganti akun", "เปลี่ยนบัญชี"),
    ("Bind an account", "Liên kết tài khoản", "Tautkan akun", "ผูกบัญชีของคุณ"),
    ("A bound account lets your goals go on to their next steps. It stays on this device.",
     "Tài khoản đã liên kết giúp các mục tiêu của bạn đi tiếp sang bước sau. Tài khoản chỉ lưu trên thiết bị này.",
     "Akun yang ditautkan membuat target kamu bisa lanjut ke langkah berikutnya. Akun hanya tersimpan di perangkat ini.",
     "บัญชีที่ผูกไว้ ช่วยให้เป้าหมายของคุณ ไปต่อยังขั้นถัดไปได้ บัญชีจะเก็บไว้ ในอุปกรณ์นี้เท่านั้น"),
    ("Account", "Tài khoản", "Akun", "บัญชี"),
    ("Account again", "Nhập lại tài khoản", "Ulangi akun", "กรอกบัญชีอีกครั้ง"),
    ("Bind", "Liên kết", "Tautkan", "ผูกบัญชี"),
    ("No account bound yet", "Chưa liên kết tài khoản", "Belum ada akun yang ditautkan", "ยังไม่ได้ผูกบัญชี"),
    ("Current account\n({0})", "Tài khoản hiện tại\n({0})", "Akun saat ini\n({0})", "บัญชีปัจจุบัน\n({0})"),
    ("Congratulations! User ID {0} just redeemed {1}", "Chúc mừng! Người chơi ID {0} vừa đổi {1}",
     "Selamat! Pengguna ID {0} baru saja menukar {1}", "ยินดีด้วย! ผู้ใช้ ID {0} เพิ่งแลก {1}"),

    # Rewarded videos.
    ("Rewarded video", "Video có thưởng", "Video berhadiah", "วิดีโอรับรางวัล"),
    ("The reward comes when the video ends. Closing it now gives no reward.",
     "Phần thưởng đến khi video kết thúc. Đóng bây giờ sẽ không được thưởng.",
     "Hadiah datang saat video selesai. Menutupnya sekarang tidak memberi hadiah.",
     "รางวัลจะมาเมื่อวิดีโอจบ ถ้าปิดตอนนี้ จะไม่ได้รางวัล"),

    # The rating window and the feedback form.
    ("Tap the stars to rate the game", "Chạm vào các ngôi sao để đánh giá trò chơi", "Ketuk bintang untuk menilai game",
     "แตะดาว เพื่อให้คะแนนเกม"),
    ("Later", "Để sau", "Nanti", "ไว้ทีหลัง"),
    ("Thank you!", "Cảm ơn bạn!", "Terima kasih!", "ขอบคุณ!"),
    ("Would you tell other players in the store? It helps us a lot.",
     "Bạn có thể kể với người chơi khác trên cửa hàng không? Điều đó giúp chúng tôi rất nhiều.",
     "Maukah kamu memberi tahu pemain lain di toko aplikasi? Itu sangat membantu kami.",
     "ช่วยบอกผู้เล่นคนอื่นในสโตร์ได้ไหม? ช่วยเราได้มากเลย"),
    ("Open the store", "Mở cửa hàng ứng dụng", "Buka toko aplikasi", "เปิดสโตร์"),
    ("Tell us more", "Kể thêm cho chúng tôi", "Ceritakan lebih banyak", "บอกเราเพิ่มเติม"),
    ("What would make the game better for you?", "Điều gì sẽ giúp trò chơi tốt hơn với bạn?",
     "Apa yang bisa membuat game ini lebih baik untukmu?", "อะไรจะทำให้เกมนี้ ดีขึ้นสำหรับคุณ?"),
    ("Your e-mail", "E-mail của bạn", "E-mail kamu", "อีเมลของคุณ"),
    ("Your message", "Lời nhắn của bạn", "Pesanmu", "ข้อความของคุณ"),
    ("Write here", "Viết ở đây", "Tulis di sini", "เขียนที่นี่"),
    ("Send", "Gửi", "Kirim", "ส่ง"),
    # The settings for every player, the statistics and saves carried in and out.
    ("Volume", "Âm lượng", "Volume", "ระดับเสียง"),
    ("Reduced motion", "Giảm chuyển động", "Kurangi gerakan", "ลดการเคลื่อนไหว"),
    ("Text size", "Cỡ chữ", "Ukuran teks", "ขนาดตัวอักษร"),
    ("Numbers", "Con số", "Angka", "ตัวเลข"),
    ("Statistics", "Thống kê", "Statistik", "สถิติ"),
    ("Export save", "Xuất bản lưu", "Ekspor simpanan", "ส่งออกเกมที่บันทึก"),
    ("Import save", "Nhập bản lưu", "Impor simpanan", "นำเข้าเกมที่บันทึก"),
    ("Time played", "Thời gian chơi", "Waktu bermain", "เวลาที่เล่น"),
    ("Merges by hand", "Ghép bằng tay", "Gabung manual", "รวมด้วยมือ"),
    ("Merges by auto-merge", "Số lần ghép tự động", "Penggabungan otomatis", "การรวมอัตโนมัติ"),
    ("Best cat", "Mèo giỏi nhất", "Kucing terbaik", "แมวที่ดีที่สุด"),
    ("Coins earned", "Xu đã kiếm", "Koin didapat", "เหรียญที่ได้"),
    ("Cats bought", "Mèo đã mua", "Kucing dibeli", "แมวที่ซื้อ"),
    ("Cats sold", "Mèo đã bán", "Kucing dijual", "แมวที่ขาย"),
    ("Gifts opened", "Quà đã mở", "Hadiah dibuka", "ของขวัญที่เปิด"),
    ("Balloons caught", "Bóng bay đã bắt", "Balon ditangkap", "ลูกโป่งที่จับได้"),
    ("Videos watched", "Video đã xem", "Video ditonton", "วิดีโอที่ดู"),
    ("Days played", "Số ngày chơi", "Hari bermain", "จำนวนวันที่เล่น"),
    ("Replace this game with the saved one?", "Thay trò chơi này bằng bản đã lưu?", "Ganti game ini dengan yang tersimpan?",
     "แทนที่เกมนี้ ด้วยเกมที่บันทึกไว้ไหม?"),
    ("Replace", "Thay thế", "Ganti", "แทนที่"),
    ("Save exported to {0}", "Đã xuất bản lưu vào {0}", "Simpanan diekspor ke {0}", "ส่งออกเกมไปที่ {0} แล้ว"),
    ("The save could not be exported: {0}", "Không thể xuất bản lưu: {0}", "Simpanan tidak dapat diekspor: {0}",
     "ส่งออกเกมไม่ได้: {0}"),
    ("Drop a save file on the window to import it", "Thả tệp lưu vào cửa sổ để nhập",
     "Letakkan file simpanan di jendela untuk mengimpornya", "ลากไฟล์เกมที่บันทึก มาวางบนหน้าต่าง เพื่อนำเข้า"),
    ("This save cannot be imported: {0}", "Không thể nhập bản lưu này: {0}", "Simpanan ini tidak dapat diimpor: {0}",
     "นำเข้าเกมนี้ไม่ได้: {0}"),
    ("The save was not imported: the current game could not be backed up ({0})",
     "Chưa nhập bản lưu: không thể sao lưu trò chơi hiện tại ({0})",
     "Simpanan tidak diimpor: game saat ini tidak dapat dicadangkan ({0})",
     "ไม่ได้นำเข้าเกม: สำรองเกมปัจจุบันไม่ได้ ({0})"),
    ("the file is empty", "tệp trống", "file kosong", "ไฟล์ว่างเปล่า"),
    ("the file is not a save: it is not JSON, or it is cut short", "tệp không phải bản lưu: không phải JSON, hoặc bị cắt ngắn",
     "file bukan simpanan: bukan JSON, atau terpotong", "ไฟล์นี้ไม่ใช่เกมที่บันทึก: ไม่ใช่ JSON หรือถูกตัดสั้น"),
    ("the file is not a save", "tệp không phải bản lưu", "file bukan simpanan", "ไฟล์นี้ไม่ใช่เกมที่บันทึก"),
    ("the file is too large to be a save", "tệp quá lớn để là bản lưu", "file terlalu besar untuk sebuah simpanan",
     "ไฟล์ใหญ่เกินกว่าจะเป็นเกมที่บันทึก"),
    ("the save was made by a newer version of the game", "bản lưu được tạo bởi phiên bản mới hơn của trò chơi",
     "simpanan dibuat oleh versi game yang lebih baru", "เกมที่บันทึกนี้ มาจากเวอร์ชันที่ใหม่กว่า"),
    ("the save has no format version", "bản lưu không có phiên bản định dạng", "simpanan tidak punya versi format",
     "เกมที่บันทึกไม่มีเวอร์ชันรูปแบบ"),
    ("the save holds no entries", "bản lưu không có mục nào", "simpanan tidak berisi entri", "เกมที่บันทึกไม่มีรายการ"),
    ("the save has no checksum", "bản lưu không có mã kiểm tra", "simpanan tidak punya checksum",
     "เกมที่บันทึกไม่มีค่าตรวจสอบ"),
    ("the checksum does not match: the file was changed or damaged",
     "mã kiểm tra không khớp: tệp đã bị sửa hoặc hỏng", "checksum tidak cocok: file telah diubah atau rusak",
     "ค่าตรวจสอบไม่ตรงกัน: ไฟล์ถูกแก้ไข หรือเสียหาย"),
    ("the save holds more entries than a game has", "bản lưu có nhiều mục hơn một trò chơi có",
     "simpanan berisi lebih banyak entri daripada sebuah game", "เกมที่บันทึกมีรายการมากเกินไป"),
    ("{0} must be a whole number from {1} to {2}", "{0} phải là số nguyên từ {1} đến {2}",
     "{0} harus bilangan bulat dari {1} sampai {2}", "{0} ต้องเป็นจำนวนเต็ม ตั้งแต่ {1} ถึง {2}"),
    ("{0} must be an amount of at most {1} digits", "{0} phải là số tiền tối đa {1} chữ số",
     "{0} harus jumlah paling banyak {1} digit", "{0} ต้องเป็นจำนวนไม่เกิน {1} หลัก"),
    ("{0} must name a cat of level 1 to 52", "{0} phải là tên một con mèo cấp 1 đến 52",
     "{0} harus nama kucing level 1 sampai 52", "{0} ต้องเป็นชื่อแมว เลเวล 1 ถึง 52"),
    ("the entry {0} is not a whole number", "mục {0} không phải số nguyên", "entri {0} bukan bilangan bulat",
     "รายการ {0} ไม่ใช่จำนวนเต็ม"),
    ("the entry {0} is a whole number too large for the game", "mục {0} là số nguyên quá lớn với trò chơi",
     "entri {0} bilangan bulat yang terlalu besar untuk game", "รายการ {0} เป็นจำนวนเต็มที่ใหญ่เกินไป"),
    ("the entry {0} has the unknown type {1}", "mục {0} có kiểu không rõ {1}", "entri {0} bertipe tak dikenal {1}",
     "รายการ {0} มีชนิดที่ไม่รู้จัก {1}"),
    ("{0} is a folder, not a save file", "{0} là thư mục, không phải tệp lưu", "{0} adalah folder, bukan file simpanan",
     "{0} เป็นโฟลเดอร์ ไม่ใช่ไฟล์เกมที่บันทึก"),
    ("there is no file {0}", "không có tệp {0}", "tidak ada file {0}", "ไม่มีไฟล์ {0}"),
]

# The cats' kind names, one per level as the catalogue gives them (the shop's rows and the
# new-cat pop-up show them): descriptive words, translated like every other text.
CAT_KINDS = [
    ("Sleepy Kitten", "Mèo con buồn ngủ", "Anak kucing mengantuk", "ลูกแมวง่วงนอน"),
    ("Tabby", "Mèo mướp", "Kucing belang", "แมวลายสลิด"),
    ("Calico", "Mèo tam thể", "Kucing telon", "แมวสามสี"),
    ("Pumpkin", "Bí ngô", "Labu", "ฟักทอง"),
    ("Biscuit", "Bánh quy", "Biskuit", "บิสกิต"),
    ("Caramel", "Caramen", "Karamel", "คาราเมล"),
    ("Cookie", "Bánh cookie", "Kue kering", "คุกกี้"),
    ("Cocoa", "Ca cao", "Kakao", "โกโก้"),
    ("Smokey", "Khói", "Asap", "ควันจาง"),
    ("Pebble", "Sỏi", "Kerikil", "ก้อนกรวด"),
    ("Patches", "Vá vá", "Tambalan", "ลายปะ"),
    ("Shadow", "Bóng đêm", "Bayangan", "เงา"),
    ("Snowball", "Quả cầu tuyết", "Bola salju", "ก้อนหิมะ"),
    ("Marshmallow", "Kẹo dẻo", "Marshmallow", "มาร์ชเมลโล่"),
    ("Vanilla", "Vani", "Vanila", "วานิลลา"),
    ("Siamese", "Mèo Xiêm", "Kucing siam", "แมววิเชียรมาศ"),
    ("Pepper", "Hạt tiêu", "Lada", "พริกไทย"),
    ("Panther", "Báo đen", "Macan kumbang", "เสือดำ"),
    ("Domino", "Đô-mi-nô", "Domino", "โดมิโน"),
    ("Tuxedo", "Áo đuôi tôm", "Tuksedo", "ทักซิโด้"),
    ("Bluebell", "Chuông xanh", "Lonceng biru", "ระฆังฟ้า"),
    ("Frost", "Sương giá", "Embun beku", "น้ำค้างแข็ง"),
    ("Blizzard", "Bão tuyết", "Badai salju", "พายุหิมะ"),
    ("Glacier", "Sông băng", "Gletser", "ธารน้ำแข็ง"),
    ("Cupcake", "Bánh cupcake", "Kue mangkuk", "คัพเค้ก"),
    ("Bubblegum", "Kẹo cao su", "Permen karet", "หมากฝรั่ง"),
    ("Sakura", "Hoa anh đào", "Sakura", "ซากุระ"),
    ("Professor", "Giáo sư", "Profesor", "ศาสตราจารย์"),
    ("Mochi", "Bánh mochi", "Mochi", "โมจิ"),
    ("Matcha", "Trà xanh", "Matcha", "มัทฉะ"),
    ("Clover", "Cỏ ba lá", "Semanggi", "โคลเวอร์"),
    ("Sprout", "Mầm non", "Tunas", "ต้นอ่อน"),
    ("Lilac", "Tử đinh hương", "Lila", "ไลแลค"),
    ("Stardust", "Bụi sao", "Debu bintang", "ละอองดาว"),
    ("Comet", "Sao chổi", "Komet", "ดาวหาง"),
    ("Wizard", "Phù thủy", "Penyihir", "พ่อมด"),
    ("Honey", "Mật ong", "Madu", "น้ำผึ้ง"),
    ("Butterscotch", "Kẹo bơ", "Permen mentega", "บัตเตอร์สก็อต"),
    ("Sunny", "Nắng", "Cerah", "แดดจ้า"),
    ("Goldie", "Vàng óng", "Si emas", "โกลดี้"),
    ("Ruby", "Hồng ngọc", "Rubi", "ทับทิม"),
    ("Royal", "Hoàng gia", "Bangsawan", "ราชวงศ์"),
    ("Emperor", "Hoàng đế", "Kaisar", "จักรพรรดิ"),
    ("Pharaoh", "Pha-ra-ông", "Firaun", "ฟาโรห์"),
    ("Aurora", "Cực quang", "Aurora", "แสงเหนือ"),
    ("Nimbus", "Mây mưa", "Awan hujan", "เมฆฝน"),
    ("Angel", "Thiên thần", "Malaikat", "นางฟ้า"),
    ("Celestial", "Thiên giới", "Surgawi", "สวรรค์"),
    ("Galaxy", "Thiên hà", "Galaksi", "กาแล็กซี"),
    ("Nebula", "Tinh vân", "Nebula", "เนบิวลา"),
    ("Phoenix", "Phượng hoàng", "Burung api", "นกฟีนิกซ์"),
    ("Legend", "Huyền thoại", "Legenda", "ตำนาน"),
]
ROWS += CAT_KINDS

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "streaming" / "Translations.bytes"


def table_text():
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(HEADER)
    writer.writerows(ROWS)
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=OUT)
    out = parser.parse_args().out
    for row in ROWS:
        assert len(row) == 4 and all(row), row
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(table_text(), encoding="utf-8")
    print(f"wrote {out} ({len(ROWS)} rows)")


if __name__ == "__main__":
    main()
