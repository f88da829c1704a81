#include "HttpsTimeZones.h"

#include <iterator>

namespace {
struct Zone {
    int offset; // minutes east of UTC
    const char* en;
    const char* es;
    const char* pt;
    const char* ru;
    const char* cn;
    const char* tw;
};

// clang-format off
const Zone zones[] = {
    {-720, "International Date Line West", "Línea internacional de cambio de fecha (oeste)", "Linha de Data Internacional (Oeste)", "Линия перемены дат (запад)", "国际日期变更线西", "國際換日線西"},
    {-660, "Midway Island, Samoa", "Isla Midway, Samoa", "Ilhas Midway, Samoa", "Мидуэй, Самоа", "中途岛, 萨摩亚", "中途島, 薩摩亞"},
    {-600, "Hawaii", "Hawái", "Havaí", "Гавайи", "夏威夷", "夏威夷"},
    {-540, "Alaska", "Alaska", "Alasca", "Аляска", "阿拉斯加", "阿拉斯加"},
    {-480, "Pacific Time (US & Canada)", "Hora del Pacífico (EE. UU. y Canadá)", "Hora do Pacífico (EUA e Canadá)", "Тихоокеанское время (США и Канада)", "太平洋时间 (美国和加拿大)", "太平洋時間 (美國和加拿大)"},
    {-420, "Mountain Time (US & Canada)", "Hora de las Montañas (EE. UU. y Canadá)", "Hora das Montanhas (EUA e Canadá)", "Горное время (США и Канада)", "山地时间 (美国和加拿大)", "山區時間 (美國和加拿大)"},
    {-360, "Central Time (US & Canada), Mexico City", "Hora central (EE. UU. y Canadá), Ciudad de México", "Hora Central (EUA e Canadá), Cidade do México", "Центральное время (США и Канада), Мехико", "中部时间 (美国和加拿大), 墨西哥城", "中部時間 (美國和加拿大), 墨西哥城"},
    {-300, "Eastern Time (US & Canada), Bogota", "Hora del este (EE. UU. y Canadá), Bogotá", "Hora do Leste (EUA e Canadá), Bogotá", "Восточное время (США и Канада), Богота", "东部时间 (美国和加拿大), 波哥大", "東部時間 (美國和加拿大), 波哥大"},
    {-240, "Atlantic Time (Canada), Santiago", "Hora del Atlántico (Canadá), Santiago", "Hora do Atlântico (Canadá), Santiago", "Атлантическое время (Канада), Сантьяго", "大西洋时间 (加拿大), 圣地亚哥", "大西洋時間 (加拿大), 聖地牙哥"},
    {-180, "Brasilia, Buenos Aires", "Brasilia, Buenos Aires", "Brasília, Buenos Aires", "Бразилиа, Буэнос-Айрес", "巴西利亚, 布宜诺斯艾利斯", "巴西利亞, 布宜諾斯艾利斯"},
    {-120, "Mid-Atlantic", "Atlántico medio", "Atlântico Médio", "Среднеатлантическое время", "中大西洋", "中大西洋"},
    {-60, "Azores, Cape Verde Is.", "Azores, Islas de Cabo Verde", "Açores, Cabo Verde", "Азорские острова, Кабо-Верде", "亚速尔群岛, 佛得角群岛", "亞速爾群島, 維德角群島"},
    {0, "London, Lisbon, Dublin", "Londres, Lisboa, Dublín", "Londres, Lisboa, Dublin", "Лондон, Лиссабон, Дублин", "伦敦, 里斯本, 都柏林", "倫敦, 里斯本, 都柏林"},
    {60, "Amsterdam, Berlin, Paris, Rome", "Ámsterdam, Berlín, París, Roma", "Amesterdão, Berlim, Paris, Roma", "Амстердам, Берлин, Париж, Рим", "阿姆斯特丹, 柏林, 巴黎, 罗马", "阿姆斯特丹, 柏林, 巴黎, 羅馬"},
    {120, "Athens, Helsinki, Cairo", "Atenas, Helsinki, El Cairo", "Atenas, Helsínquia, Cairo", "Афины, Хельсинки, Каир", "雅典, 赫尔辛基, 开罗", "雅典, 赫爾辛基, 開羅"},
    {180, "Moscow, Istanbul, Nairobi", "Moscú, Estambul, Nairobi", "Moscovo, Istambul, Nairobi", "Москва, Стамбул, Найроби", "莫斯科, 伊斯坦布尔, 内罗毕", "莫斯科, 伊斯坦堡, 奈洛比"},
    {240, "Dubai, Baku", "Dubái, Bakú", "Dubai, Baku", "Дубай, Баку", "迪拜, 巴库", "杜拜, 巴庫"},
    {300, "Karachi, Tashkent", "Karachi, Taskent", "Carachi, Tashkent", "Карачи, Ташкент", "卡拉奇, 塔什干", "喀拉蚩, 塔什干"},
    {330, "New Delhi, Mumbai", "Nueva Delhi, Bombay", "Nova Deli, Mumbai", "Нью-Дели, Мумбаи", "新德里, 孟买", "新德里, 孟買"},
    {360, "Dhaka, Almaty", "Daca, Almaty", "Daca, Almaty", "Дакка, Алматы", "达卡, 阿拉木图", "達卡, 阿拉木圖"},
    {420, "Bangkok, Hanoi, Jakarta", "Bangkok, Hanói, Yakarta", "Banguecoque, Hanói, Jacarta", "Бангкок, Ханой, Джакарта", "曼谷, 河内, 雅加达", "曼谷, 河內, 雅加達"},
    {480, "Beijing, Taipei, Singapore, Perth", "Pekín, Taipéi, Singapur, Perth", "Pequim, Taipé, Singapura, Perth", "Пекин, Тайбэй, Сингапур, Перт", "北京, 台北, 新加坡, 珀斯", "北京, 台北, 新加坡, 伯斯"},
    {540, "Tokyo, Seoul", "Tokio, Seúl", "Tóquio, Seul", "Токио, Сеул", "东京, 首尔", "東京, 首爾"},
    {600, "Sydney, Guam", "Sídney, Guam", "Sydney, Guam", "Сидней, Гуам", "悉尼, 关岛", "雪梨, 關島"},
    {720, "Auckland, Fiji", "Auckland, Fiyi", "Auckland, Fiji", "Окленд, Фиджи", "奥克兰, 斐济", "奧克蘭, 斐濟"},
};
// clang-format on

QString prefix(int offset)
{
    if (offset == 0)
        return QStringLiteral("(GMT) ");
    const int a = offset < 0 ? -offset : offset;
    return QStringLiteral("(GMT%1%2:%3) ")
        .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(a / 60, 2, 10, QLatin1Char('0'))
        .arg(a % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

namespace httpszones {

int count()
{
    return int(std::size(zones));
}

int offsetMinutes(int zoneNumber)
{
    return zoneNumber >= 1 && zoneNumber <= count() ? zones[zoneNumber - 1].offset : 0;
}

QStringList names(int languageNumber)
{
    QStringList list;
    for (const Zone& z : zones) {
        const char* name = z.en;
        switch (languageNumber) {
        case 5: name = z.es; break;
        case 16: name = z.pt; break;
        case 19: name = z.ru; break;
        case 22: name = z.cn; break;
        case 23: name = z.tw; break;
        default: break;
        }
        list << prefix(z.offset) + QString::fromUtf8(name);
    }
    return list;
}

} // namespace httpszones
