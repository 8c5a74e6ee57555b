package main

func Main() {
	s := uint(9)
	var u uint8 = 1 << s
	var u2 uint8 = 1<<s + 3
	var i64 int64 = 1 << (s + 31)
	var a any = 1 << s
	x := 1 << s
	var v uint16 = 0xFF
	w := v + 1<<s
	b := 1<<s == v
	println(u, u2, i64, a.(int), x, w, b, -(1<<s)+int32(1))
	var r rune = 'a' << (s - 9)
	var k int8 = ^(1 << (s - 2))
	var fi int = 1.0 << s
	println(r, k, 1<<s, fi)
	_ = 1 << s
}
