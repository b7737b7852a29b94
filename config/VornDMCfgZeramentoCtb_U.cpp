// Closing configuration register.
#include "config/VornDMCfgZeramentoCtb_U.h"

#include "config/VornConfigComum_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Nutilproduto;

namespace {
// Keeps the register of CFGZERAMENTOCTB: its fields, its defaults and the rules that tie it to the
// company's chart. UsaTipoGrupo3 is the shared test behind the nine group flags: ConfigurarCampo
// enables a flag by it, ConfigurarAutoValor forces the flag back to "0" by it, and
// PegarJsonConfigExtra publishes its answers. The entry type drives the result-account history in
// the same two methods. ValidarDado applies the automatic values before checking anything, then
// tests the counterpart account and the text of other classifications against PLANOESPEC, the
// latter through the condition built by FiltroClassificacoes.
QString Grupo(int n) { return QStringLiteral("ZERAGRUPO%1").arg(n); }
const QString kOutros = QStringLiteral("ZERAGRUPOOUTROS");
const QString kHistRest = QStringLiteral("CODIGOHISTCTBCONREST");
const QString kComplRest = QStringLiteral("COMPLHISTCONREST");
} // namespace

TnDescricaoCadastro TVornDMCfgZeramentoCtb::DescricaoZeramento()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("CFGZERAMENTOCTB");
    d.chave = QStringLiteral("CODIGOEMPRESA");
    d.ordem = QStringLiteral("CODIGOEMPRESA");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.caption = QStringLiteral("Configuração dos Zeramentos Contábeis");
    d.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido().Oculto(),
        TnCampoCadastro("TIPOLCTOCTB", ftSmallint, 0, "Tipo Lançamento Contábil")
            .Requerido()
            .Itens("Partida Simples=1;Partida Dobrada=2"),
        TnCampoCadastro("CONTACTBCONPART", ftLargeint, 0, "Conta de Contrapartida")
            .Requerido()
            .Hint("Informe conta que servirá como contrapartida para os lançamentos de zeramento"),
        TnCampoCadastro("CODIGOHISTCTBCONPART", ftSmallint, 0, "Histórico para Contrapartida")
            .Requerido()
            .Dicionario("CODIGOHISTCTBATIVO"),
        TnCampoCadastro("COMPLHISTCONPART", ftString, 300, "Complemento para Contrapartida"),
        TnCampoCadastro("CODIGOHISTCTBCONREST", ftSmallint, 0, "Histórico para Conta Resultado")
            .Requerido()
            .Dicionario("CODIGOHISTCTBATIVO"),
        TnCampoCadastro("COMPLHISTCONREST", ftString, 300, "Complemento para Conta Resultado"),
    };
    // Grupo(n) gives ZERAGRUPO1 to ZERAGRUPO9, the names the other methods rebuild from the same
    // number. All nine are required, which is why a new row starts them at "0".
    for (int n = 1; n <= 9; ++n)
        d.campos.push_back(TnCampoCadastro(Grupo(n), ftFixedChar, 1, QStringLiteral("Zerar Grupo %1").arg(n))
                               .Requerido()
                               .Itens(QStringLiteral("Sim=1;Não=0"))
                               .Hint(QStringLiteral("Informe se deseja efetuar o zeramento nas contas contábeis deste grupo")));
    d.campos.push_back(TnCampoCadastro(kOutros, ftString, 300, QStringLiteral("Outras Classificações"))
                           .Hint(QStringLiteral("Informe outras classificações que deseja efetuar o zeramento")));
    d.campos.push_back(TnCampoCadastro("GERALCTOAUTO", ftFixedChar, 1, "Gerar Lançamento Automático")
                           .Requerido()
                           .Itens("Sim=1;Não=0"));
    return d;
}

TVornDMCfgZeramentoCtb::TVornDMCfgZeramentoCtb()
{
    Descricao = DescricaoZeramento();
    Descricao.cadCons = QStringLiteral("TVornDCCfgZeramentoCtb");
    Descricao.menu.categoria = QStringLiteral("05 Utilitários\\105 Zeramento");
    Descricao.menu.caption = QStringLiteral("Configuração dos Zeramentos Contábeis");
    Descricao.menu.indice = 1;
    Descricao.menu.pacote = QStringLiteral("Config");
}

void TVornDMCfgZeramentoCtb::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    // The type decides both whether the result-account history can be edited and what it holds, so
    // a change must refresh the enabled state and the values together.
    Campo(QStringLiteral("TIPOLCTOCTB"))->OnChange = [this](TField*) {
        ChecarConfigurarCampos();
        ConfigurarAutoValor(this);
    };
    // apostrophes never reach the stored text
    Campo(kOutros)->OnSetText = [](TField* f, const QString& texto) {
        // remove() edits in place and the parameter is const, hence the copy. A typed 3'.1 is
        // stored as 3.1.
        f->SetAsString(QString(texto).remove(QLatin1Char('\'')));
    };
}

// Looks the column up in CFGPLANOESPEC at each call and keeps no result, so a loop over the groups
// makes nine lookups. A name outside TIPOGRUPO1 to TIPOGRUPO9 answers false without a query.
bool TVornDMCfgZeramentoCtb::UsaTipoGrupo3(const QString& coluna)
{
    static const QStringList colunas = [] {
        QStringList l;
        for (int n = 1; n <= 9; ++n)
            l << QStringLiteral("TIPOGRUPO%1").arg(n);
        return l;
    }();
    const QString c = coluna.trimmed().toUpper();
    // A column name cannot be a bound parameter and is pasted into the select below, so only the
    // nine known names may go past this point.
    if (!colunas.contains(c))
        return false;
    TField* emp = nClientDataSet->FindField(QStringLiteral("CODIGOEMPRESA"));
    // The row's own company wins. The global company serves when the dataset is closed, lacks the
    // field or holds a row whose company is still null.
    const int empresa = emp && nClientDataSet->Active() && !emp->IsNull() ? emp->AsInteger()
                                                                          : VornConfigComum::EmpresaGlobal();
    return ParaInt64(PegarValor(QStringLiteral("select %1 from CFGPLANOESPEC where CODIGOEMPRESA = ?").arg(c), {empresa}))
        == 3;
}

// Builds one boolean per group with the same test the screen uses, so a front end fed by it
// enables the same flags.
QString TVornDMCfgZeramentoCtb::PegarJsonConfigExtra()
{
    QJsonObject o;
    for (int n = 1; n <= 9; ++n)
        o.insert(QStringLiteral("TipoGrupo%1EhTipo3").arg(n), UsaTipoGrupo3(QStringLiteral("TIPOGRUPO%1").arg(n)));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

void TVornDMCfgZeramentoCtb::ConfigurarCampo(TField* campo)
{
    TnDMClientDataSet::ConfigurarCampo(campo);
    if (!campo || !nClientDataSet->Active())
        return;
    const QString nome = campo->FieldName();
    // ZERAGRUPOOUTROS shares the prefix but is free text. Without the exclusion it would ask for
    // TIPOGRUPOOUTROS, get false and be disabled.
    if (nome.startsWith(QLatin1String("ZERAGRUPO")) && nome != kOutros) {
        // The prefix has nine characters, so mid(9) leaves the group number: ZERAGRUPO4 is ruled
        // by TIPOGRUPO4.
        EdEnabledField(nome, UsaTipoGrupo3(QStringLiteral("TIPOGRUPO") + nome.mid(9)));
    } else if (nome == kHistRest || nome == kComplRest) {
        // Type 2 (Partida Dobrada) locks the two result-account fields, the same case in which
        // ConfigurarAutoValor empties them.
        EdEnabledField(nome, Campo(QStringLiteral("TIPOLCTOCTB"))->AsInteger() != 2);
    }
}

void TVornDMCfgZeramentoCtb::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    // Values are written only while the row is being inserted or edited; a row merely being viewed
    // is left alone.
    const TDataSetState st = nClientDataSet->State();
    if (st != dsInsert && st != dsEdit)
        return;
    // A group that is not of type 3 cannot stay marked: with TIPOGRUPO2 = 1, a ZERAGRUPO2 of "1"
    // goes back to "0". Type 3 groups keep the user's choice, and a flag already at "0" is not
    // written again.
    for (int n = 1; n <= 9; ++n)
        if (!UsaTipoGrupo3(QStringLiteral("TIPOGRUPO%1").arg(n)) && Campo(Grupo(n))->AsString() != QLatin1String("0"))
            TnSetValorManut(Campo(Grupo(n)), QStringLiteral("0"));
    if (Campo(QStringLiteral("TIPOLCTOCTB"))->AsInteger() == 2) {
        // The history is a required field, so it receives an explicit 0 instead of being cleared.
        // The IsNull test makes sure an empty field gets that 0 too.
        if (Campo(kHistRest)->AsInteger() != 0 || Campo(kHistRest)->IsNull())
            TnSetValorManut(Campo(kHistRest), 0);
        EdClearField(kComplRest);
    }
}

void TVornDMCfgZeramentoCtb::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    const int empresa = VornConfigComum::EmpresaSelecionada();
    // With no company selected the key is not filled here.
    if (empresa > 0)
        Campo(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(empresa);
    for (int n = 1; n <= 9; ++n)
        Campo(Grupo(n))->SetAsString(QStringLiteral("0"));
    Campo(QStringLiteral("GERALCTOAUTO"))->SetAsString(QStringLiteral("0"));
}

// Items are separated by semicolons and joined with "or". For example, "3.1;5.2.." gives
// (CLASSIFCONTA = :cls1 or CLASSIFCONTA >= :cls2), with 3.1 and 5.2 added to params. Entries
// already in params stay, so the caller can put its own there first.
QString TVornDMCfgZeramentoCtb::FiltroClassificacoes(const QString& texto, QVariantMap& params)
{
    QStringList partes;
    int i = 0;
    auto bind = [&](const QString& v) {
        const QString nome = QStringLiteral("cls%1").arg(++i);
        params.insert(nome, v);
        return QLatin1Char(':') + nome;
    };
    for (const QString& bruto : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString item = bruto.trimmed();
        if (item.isEmpty())
            continue;
        // The first ".." splits a range: in "3.1..3.4" it is at position 3, leaving 3.1 on the
        // left and 3.4 from position 5 on.
        const int sep = item.indexOf(QLatin1String(".."));
        if (sep < 0) {
            partes << QStringLiteral("CLASSIFCONTA = ") + bind(item);
            continue;
        }
        const QString de = item.left(sep).trimmed(), ate = item.mid(sep + 2).trimmed();
        // The two bind calls may run in either order, but each placeholder carries its own value.
        // An item that is only ".." matches no branch and adds no condition.
        if (!de.isEmpty() && !ate.isEmpty())
            partes << QStringLiteral("CLASSIFCONTA between %1 and %2").arg(bind(de), bind(ate));
        else if (!de.isEmpty())
            partes << QStringLiteral("CLASSIFCONTA >= ") + bind(de);
        else if (!ate.isEmpty())
            partes << QStringLiteral("CLASSIFCONTA <= ") + bind(ate);
    }
    // The parentheses keep the alternatives together when the caller puts "and" before them. An
    // empty result means no usable item, and the caller has to handle it before building its SQL.
    return partes.isEmpty() ? QString() : QStringLiteral("(") + partes.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

void TVornDMCfgZeramentoCtb::ValidarDado()
{
    // rows written without the screen get the same automatic values and lose apostrophes too
    ConfigurarAutoValor(this);
    TField* outros = Campo(kOutros);
    if (outros->AsString().contains(QLatin1Char('\'')))
        outros->SetAsString(outros->AsString().remove(QLatin1Char('\'')));
    TnDMClientDataSet::ValidarDado();
    const int empresa = Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
    // An account missing from the company's chart fails here with the same message as one whose
    // TIPOCONTA is not 2.
    if (!PegarTemRegistro(QStringLiteral("select 1 from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ? "
                                         "and TIPOCONTA = 2"),
                          {empresa, Campo(QStringLiteral("CONTACTBCONPART"))->AsLargeInt()}))
        throw EnField(QStringLiteral("CONTACTBCONPART"), QStringLiteral("A Conta de Contrapartida deve ser do tipo Analítica!"));
    const QString texto = outros->AsString().trimmed();
    if (texto.isEmpty())
        return;
    if (texto.size() < 3)
        throw EnField(kOutros, QStringLiteral("Para Outras Classificações não é permitido usar classificação de 1º nível!"));
    const QString invalida = QStringLiteral("Outras Classificações inválida ou inexistente no plano de contas da empresa!");
    for (QChar c : texto)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char(';') && c != QLatin1Char('-') && c != QLatin1Char(' '))
            throw EnField(kOutros, invalida);
    QVariantMap params{{QStringLiteral("pEmpresa"), empresa}};
    const QString filtro = FiltroClassificacoes(texto, params);
    // A text such as ";;;" passes the character test yet yields no condition, and the select below
    // would then end in a dangling "and".
    if (filtro.isEmpty())
        throw EnField(kOutros, invalida);
    // params holds pEmpresa and the cls values together. A text whose conditions match no account
    // of this company is refused.
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select count(*) from PLANOESPEC where CODIGOEMPRESA = :pEmpresa and ") + filtro, params);
    if (!cur->Next() || cur->Value(0).toLongLong() == 0)
        throw EnField(kOutros, invalida);
}
